#pragma once
// "Relação de Pendências": the header of the declaration checked, the
// legend, and the ERRO rows with their place, definition and description.
#include "ListaPendencias.h"
#include "RegistroFichas.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;

class frmVerifica : public QDialog {
    Q_OBJECT
public:
    // With abreLugar, a double click or Enter on a row closes the list and
    // LugarEscolhido names the row.
    explicit frmVerifica(const ContextoJanela& contexto, bool abreLugar = false);

    const std::optional<LinhaPendencia>& LugarEscolhido() const { return m_escolhido; }
    QTableView* grade() const { return TDBGrid1; }

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void escolhe(const QModelIndex& indice);

    ContextoJanela m_contexto;
    bool m_abreLugar;
    bool m_posicionada = false;
    ModeloPendencias m_modelo;
    std::optional<LinhaPendencia> m_escolhido;

    QLabel* PanCgcPend;
    QLabel* PanMofgPend;
    QLabel* Pandatapend;
    QLabel* PanErro;
    QLabel* panAviso;
    QTableView* TDBGrid1;
    QPushButton* CmdImprimir;
    QPushButton* CmdVisualizar;
    QPushButton* ComFechar;
};
