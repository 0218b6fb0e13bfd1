#pragma once
// Modal windows sit at the horizontal centre of the screen, 500 twips below
// its vertical centre.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

constexpr int DeslocamentoCentralizaTwips = 500;

// Top-left corner of a window of the given size on the given screen area.
QPoint PosicaoCentralizada(const QRect& tela, const QSize& janela, qreal dpiLogico);

void CentralizaForm(QWidget& janela);
