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

// Where the list stood: its current row and how far it was scrolled.
struct PosicaoLista {
    int linha = 0;
    int rolagem = 0;
};

class frmVerifica : public QDialog {
    Q_OBJECT
public:
    // With abreLugar, a double click or Enter on a row closes the list and
    // LugarEscolhido names the row. The list opens at posicao.
    explicit frmVerifica(const ContextoJanela& contexto, bool abreLugar = false, PosicaoLista posicao = {});

    const std::optional<LinhaPendencia>& LugarEscolhido() const { return m_escolhido; }
    QTableView* grade() const { return TDBGrid1; }
    // The row under the cursor, nullptr when the list is empty.
    const LinhaPendencia* linhaCorrente() const;
    PosicaoLista posicao() const;

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void escolhe(const QModelIndex& indice);

    ContextoJanela m_contexto;
    bool m_abreLugar;
    bool m_posicionada = false;
    PosicaoLista m_posicaoInicial;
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
