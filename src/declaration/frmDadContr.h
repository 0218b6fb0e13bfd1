/*
 * Declares the Dados Iniciais window. The constructor builds and fills it from the open
 * declaration's row, and every later change goes through a private handler that updates the
 * answers, repaints and saves. The handlers share m_linha and m_dados, while eventFilter keeps
 * clicks off the period end and closeEvent saves the field being edited.
 */
#pragma once
// "Dados Iniciais": the declaration-level answers (period, rectification,
// qualification, form of taxation and the yes/no and list answers), stored
// on the open declaration's row as each one changes.
#include "LinhaDeclaracao.h"
#include "RegistroFichas.h"
#include "RegrasDadosIniciais.h"

#include <QWidget>

class ComboCodigos;
class QCheckBox;
class QLabel;
class QLineEdit;
class TeclasCadastro;

class frmDadContr : public QWidget {
    Q_OBJECT
public:
    explicit frmDadContr(const ContextoJanela& contexto);
    ~frmDadContr() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void mostra();
    void mostraMensagens(const QStringList& codigos);
    void grava();
    void mudaCaixa(QCheckBox* caixa, bool marcada);
    void mudaLista(ComboCodigos* lista);
    void mudaRetificadora(bool marcada);
    void saiDe(QWidget* campo);
    void saiPeriodoInicial();
    void saiRecibo();
    QString mofg() const;

    EstadoPrograma& m_estado;
    Mensageiro& m_mensagens;
    LinhaDeclaracao m_linha;
    // DI::Le decodes this from m_linha, and grava writes it back through DI::Escreve.
    DadosIniciais m_dados;
    TeclasCadastro* m_teclas;

    QLineEdit* tdbmPerInic;
    QLabel* lblAnoPerInic;
    QLineEdit* TDBMPerFim;
    QLabel* lblAnoPerFim;
    QCheckBox* chkRetificadora;
    QLineEdit* TDBMNu_Retificada;
    QLineEdit* TDBTSituacao;
    QCheckBox* chkIn_PJ_Inativa;
    QCheckBox* chkIn_Optante_SN;
    ComboCodigos* cmbQualiPJ;
    ComboCodigos* cmbFormaTrib;
    QCheckBox* chkBalSusp;
    QCheckBox* chkSCP;
    QCheckBox* chkIn_PJ_Optante_CPRB;
    ComboCodigos* cmbIn_Situacao_PJ_Mes_Decla;
    ComboCodigos* cmbIn_Opcao_MP;
    ComboCodigos* cmbIn_Variacoes_Monetarias;
    ComboCodigos* cmbIn_Regime_Apuracao_PisPasep_Cofins;
    QLabel* lblRegime;
};
