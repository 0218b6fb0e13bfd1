#pragma once
// "Manutenção da Tabela de Códigos": the revenue codes of each tax group,
// which the user adds to, changes and deletes as each code's origin allows.
#include "JanelaModal.h"
#include "ManutencaoCodigos.h"
#include "RegistroFichas.h"

#include <QSqlQueryModel>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

class frmUtil_ManutCodigo : public JanelaModal {
    Q_OBJECT
public:
    explicit frmUtil_ManutCodigo(const ContextoJanela& contexto);

    const QString& estado() const { return m_estado; }

    void IncluiCodigo();
    void AlteraCodigo();
    void GravaCodigo();
    void CancelaCodigo();
    void ExcluiCodigo();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontaArvoreGrupos();
    void MostraGrupoCodigos(const QString& grupo);
    void selecionaGrupo(QTreeWidgetItem* no);
    void HabilitaBotoesCodigo();
    // Reloads the grid on the row of the code posicao, or else on row linha.
    void carregaGrade(const QString& posicao = {}, int linha = 0);
    void mostraLinhaAtual();
    std::optional<ManutencaoCodigos::Codigo> linhaAtual() const;
    void mudaEstado(const QString& estado, int situacao);
    void voltaNavegacao();
    // The check of a field being left; false when it failed and keeps the focus.
    bool criticaCampo(QWidget* campo);
    void aplicaCritica(const ManutencaoCodigos::Critica& critica);
    QWidget* controle(ManutencaoCodigos::Campo campo) const;
    ManutencaoCodigos::EntradaCodigo entrada() const;

    ContextoJanela m_contexto;
    QString m_estado;
    QString m_grupo = QStringLiteral("01");
    ManutencaoCodigos::Campo m_campoInvalido = ManutencaoCodigos::Campo::Nenhum;
    bool m_criticando = false;
    QSqlQueryModel m_modelo;

    QTreeWidget* trvGrupos;
    QLabel* lblGrupo;
    QTableView* TDBG;
    QWidget* picEdicao;
    QLineEdit* tdbtCodigo;
    QLineEdit* tdbtVariacao;
    QComboBox* cmbTipoDebito;
    QComboBox* cmbPeriodicidade;
    QLineEdit* tdbtDenominacao;
    QWidget* panInclAltExc;
    QWidget* pancmdOkCancel;
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QPushButton* cmdSair;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
};
