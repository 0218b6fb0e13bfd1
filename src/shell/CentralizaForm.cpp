/*
 * Centres a window on its screen, or the primary screen, then shifts it down by a twips offset
 * converted at the screen's logical vertical DPI.
 */
#include "CentralizaForm.h"

#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint PosicaoCentralizada(const QRect& tela, const QSize& janela, qreal dpiLogico)
{
    const int x = tela.x() + (tela.width() - janela.width()) / 2;
    const int y = tela.y() + (tela.height() - janela.height()) / 2
        + TwipsParaPixels(DeslocamentoCentralizaTwips, dpiLogico);
    return {x, y};
}

void CentralizaForm(QWidget& janela)
{
    QScreen* tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    // The frame size is used so the title bar counts in the centring.
    janela.move(PosicaoCentralizada(tela->geometry(), janela.frameGeometry().size(), tela->logicalDotsPerInchY()));
}
