#pragma once
// "Nova Declaração": names a new declaration by CNPJ, month and year and,
// for a special situation, its event; "&OK" opens or creates it.
#include "NovaDeclaracao.h"

#include "JanelaModal.h"

class CampoMascarado;
class ComboCodigos;
class Mensageiro;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TeclasCadastro;
struct EstadoPrograma;

class frmNova : public JanelaModal {
    Q_OBJECT
public:
    // adicional, when given, is offered once the company's data are copied.
    frmNova(EstadoPrograma& estado, Mensageiro& mensagens, QWidget* pai = nullptr,
            NovaDeclaracao::CopiaAdicional* adicional = nullptr);

    // A declaration was created or opened; it is in DeclaracaoAtual.
    bool DeclaracaoCriada() const { return m_criada; }

private:
    DadosNova dados() const;
    void atualizaOk();
    void mudaPeriodo();
    void mudaSituacaoEspecial(bool marcada);
    void habilitaEvento(bool habilita);
    void saiDe(QWidget* campo);
    bool enter(QWidget* campo);
    void confirma();

    EstadoPrograma& m_estado;
    Mensageiro& m_mensagens;
    NovaDeclaracao::CopiaAdicional* m_adicional;
    bool m_criada = false;

    CampoMascarado* mskCNPJ;
    ComboCodigos* cboMes;
    QComboBox* cboAnoApuracao;
    QCheckBox* chkSituacaoEspecial;
    QGroupBox* fraEvento;
    QLabel* lblDataEvento;
    QLineEdit* dateEvento;
    QLabel* lblEvento;
    ComboCodigos* cboSitEsp;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
    QPushButton* cmdAjuda;
    TeclasCadastro* m_teclas;
};
