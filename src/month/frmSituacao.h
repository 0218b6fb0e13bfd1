#pragma once
// "Situação das Declarações": where each company stands for a month, with
// the filters, the verification of chosen rows, the CSV export and the
// printout; Enter opens the row's declaration.
#include "JanelaModal.h"

#include <QDate>

class FiltroSituacao;
class Mensageiro;
class ModeloSituacao;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QTableView;
struct EstadoPrograma;
struct Servicos;

class frmSituacao : public JanelaModal {
    Q_OBJECT
public:
    // hoje is the day lateness and the default month are counted from.
    frmSituacao(EstadoPrograma& estado, Mensageiro& mensagens, Servicos& servicos, const QDate& hoje,
                QWidget* pai = nullptr);

    // A row's declaration was opened; it is in DeclaracaoAtual.
    bool DeclaracaoAberta() const { return m_aberta; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString mes() const;
    void carrega();
    void mostraColunas();
    void filtra();
    void abre();
    void verifica();
    void exporta();
    void imprime();

    EstadoPrograma& m_estado;
    Mensageiro& m_mensagens;
    Servicos& m_servicos;
    QDate m_hoje;
    bool m_aberta = false;

    ModeloSituacao* m_modelo;
    FiltroSituacao* m_filtro;
    QDateEdit* dtMes;
    QRadioButton* optPendentes;
    QRadioButton* optAtrasadas;
    QRadioButton* optTodas;
    QTableView* grdSituacao;
    QPushButton* cmdVerificar;
    QPushButton* cmdExportar;
    QPushButton* cmdImprimir;
    QPushButton* cmdFechar;
};
