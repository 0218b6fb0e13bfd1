#pragma once
// The batch of frmGerar_Decla: each chosen declaration, in the order of
// choice, is verified and, when it has no error, written to the chosen place.
#include "GravarDisqueteORX.h"
#include "JanelaModal.h"
#include "Progresso.h"
#include "RegistroFichas.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

class frmConfirmaGerar : public JanelaModal, public Progresso {
    Q_OBJECT
public:
    frmConfirmaGerar(const ContextoJanela& contexto, const QList<qint64>& declaracoes);

    // The verification and the writing move ProEscala and name themselves in FraPendencias.
    void avanca(double percentual) override;
    void texto(const QString& texto) override;
    bool cancelado() override;

public slots:
    // Escape presses "&Cancelar" while the buttons are usable.
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void inicia();
    void preencheLocais();
    void escolheLocal(int indice);
    void mostraIdentificacao(qint64 id);
    void verificaAtual();
    void gravar();
    void pendencias();
    void proxima();
    void habilitaBotoes(bool habilita);

    ContextoJanela m_contexto;
    QList<qint64> m_declaracoes;
    int m_atual = 0;
    bool m_iniciada = false;
    QList<LocalGravacao> m_locais;
    int m_localAnterior = 0;

    QGroupBox* FraPendencias;
    QLabel* lblNome;
    QLabel* lblCGC;
    QLabel* lblTributacao;
    QLabel* lblTipo;
    QLabel* lblSituacao;
    QLabel* lblDataEvento;
    QProgressBar* ProEscala;
    QLabel* lblmensagem;
    QLabel* Label1;
    QGroupBox* fraUnidade;
    QComboBox* cboUnidade;
    QWidget* picBotoes;
    QPushButton* cmdGravar;
    QPushButton* cmdExibirpendencias;
    QPushButton* cmdCancelar;
    QPushButton* cmdEncerrar;
};
