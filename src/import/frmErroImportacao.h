#pragma once
// "Relação de Pendências da Importação": the file's identification, the
// counts, the legend and the ERRO rows of the last import. Closing it
// empties ERRO.
#include "ListaErrosImportacao.h"
#include "RegistroFichas.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

class frmErroImportacao : public QDialog {
    Q_OBJECT
public:
    frmErroImportacao(const ContextoJanela& contexto, const CabecalhoErrosLista& dados);

    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    ContextoJanela m_contexto;
    CabecalhoErrosLista m_dados;
    bool m_posicionada = false;
    ModeloErrosImportacao m_modelo;

    QTableView* TDBGrid1;
    QPushButton* CmdImprimir;
    QPushButton* CmdVisualizar;
    QPushButton* ComFechar;
};
