#pragma once
// "Importar Planilha": the CSV file of debts or DARF payments chosen, its
// lines checked and shown with their state and the totals by declaration;
// "Importar" stores the file, whole, once every line passes.
#include "JanelaModal.h"
#include "LeituraPlanilha.h"
#include "RegistroFichas.h"

class ModeloPrevia;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
struct ResultadoPlanilha;

class frmImportarPlanilha : public JanelaModal {
    Q_OBJECT
public:
    explicit frmImportarPlanilha(const ContextoJanela& contexto);

    // Lines stored while the window was open.
    int gravadas() const { return m_gravadas; }

private:
    void procura();
    void confere();
    void importa();
    ResultadoPlanilha roda(bool grava);
    void mostra(const ResultadoPlanilha& resultado);

    ContextoJanela m_c;
    Planilha m_planilha;
    int m_gravadas = 0;

    QLineEdit* txtArquivo;
    QPushButton* cmdProcurar;
    QLabel* lblResumo;
    QTableView* grdLinhas;
    ModeloPrevia* m_linhas;
    QTableView* grdTotais;
    QStandardItemModel* m_totais;
    QPushButton* cmdImportar;
    QPushButton* cmdFechar;
};
