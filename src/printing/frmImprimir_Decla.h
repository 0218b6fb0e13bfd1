#pragma once
// "Imprimir Declaração": the declarations to print and, for a single one,
// the debts to print when "Declaração completa" is unticked. Both choices
// keep the order in which the rows were selected.
#include "ImprimeDeclaracao.h"
#include "JanelaEscolhaDeclaracoes.h"
#include "RegistroFichas.h"

class ModeloDebitosImpressao;
class OrdemSelecao;
class QCheckBox;
class QLabel;
class QTableView;

class frmImprimir_Decla : public JanelaEscolhaDeclaracoes {
    Q_OBJECT
public:
    explicit frmImprimir_Decla(const ContextoJanela& contexto);

    // Set by "&Ok"; what to print then.
    bool ImpressaoConfirmada() const { return m_confirmada; }
    SelecaoImpressao selecao() const;

private:
    void ok() override;
    void atualizaOk() override;
    void todas() override;
    void marcaCompleta(bool completa);
    void atualizaDebitos();
    void padrao(QPushButton* botao);

    ContextoJanela m_contexto;
    QCheckBox* chkdeclaracaoCompleta;
    QLabel* lblAviso;
    QTableView* grdDebito;
    QPushButton* cmdVisualizar;
    ModeloDebitosImpressao* m_debitos;
    OrdemSelecao* m_ordemDebitos;
    bool m_confirmada = false;
};
