/*
 * Builds a sunken, panel-framed QLabel with a three-pixel margin, found later by its object name.
 */
#include "PainelRebaixado.h"

#include <QLabel>

QLabel* PainelRebaixado(const QString& nome, const QString& texto, QWidget* pai)
{
    auto* lbl = new QLabel(texto, pai);
    lbl->setObjectName(nome);
    lbl->setFrameShape(QFrame::Panel);
    lbl->setFrameShadow(QFrame::Sunken);
    lbl->setMargin(3);
    return lbl;
}
