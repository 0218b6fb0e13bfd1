/*
 * Declares a modal dialog built from the program state, a messenger and a list of declaration ids.
 * It has labels for one declaration's details and a question, a progress bar, and yes, no, all and
 * cancel buttons, and callers read the count through excluidas().
 */
#pragma once
// Asks, one by one, whether each chosen declaration is to be deleted.
#include "JanelaModal.h"
#include <QList>

class Mensageiro;
class QLabel;
class QProgressBar;
class QPushButton;
struct EstadoPrograma;

class frmConfirmaExclusao : public JanelaModal {
    Q_OBJECT
public:
    frmConfirmaExclusao(EstadoPrograma& estado, Mensageiro& mensagens, const QList<qint64>& declaracoes,
                        QWidget* pai = nullptr);

    int excluidas() const { return m_excluidas; }

public slots:
    // Escape: "&Cancelar", or "&Não" when there is no "&Cancelar".
    void reject() override;

private:
    void mostraAtual(const QString& pergunta);
    void sim();
    void nao();
    void todas();
    bool exclui(qint64 id);
    void proxima(const QString& pergunta);
    void pausa();

    EstadoPrograma& m_estado;
    Mensageiro& m_mensagens;
    QList<qint64> m_declaracoes;
    // Both counters start at zero, and excluidas() returns m_excluidas as it stands.
    int m_atual = 0;
    int m_excluidas = 0;

    QLabel* lblNome;
    QLabel* lblCNPJ;
    QLabel* lblMes;
    QLabel* lblTipo;
    QLabel* lblSituacao;
    QLabel* lblDataEvento;
    QLabel* lblPergunta;
    QProgressBar* prbExclusao;
    QPushButton* cmdSim;
    QPushButton* cmdNao;
    QPushButton* cmdTodas;
    QPushButton* cmdCancelar;
};
