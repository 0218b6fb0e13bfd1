#pragma once
// The navigation panel at the left of the main window: up to four folder
// buttons stacked with their trees, and the focus button.
#include "RegistroFichas.h"

#include <QWidget>

class QMdiArea;

class PainelNavegacao : public QWidget {
    Q_OBJECT
public:
    PainelNavegacao(EstadoPrograma& estado, Mensageiro& mensagens, const RegistroFichas& fichas, QMdiArea& area,
                    QWidget* parent = nullptr);

    // Builds the folders and trees for DeclaracaoAtual and opens the remembered place.
    void MostraDeclaracao();
    // Remembers the visible tree, its selected node, the node's parent and the
    // current group, then empties the trees (the main window's FechaJanelas).
    void LimpaArvores();
    // The next MostraDeclaracao opens "Dados Cadastrais" of the first folder.
    void PosicionaDadosCadastrais();
    void EsquecePosicao();
    // The four folder buttons and the trees (sheet edits and message boxes).
    void Habilita(bool habilita);
    // Focus to the visible tree's folder button, or to the tree button.
    void DevolveFoco();
};
