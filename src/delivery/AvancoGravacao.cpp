/*
 * Reports write progress. passo always forwards the value and lets pending events run so the bar
 * repaints, then restarts the timer. segue forwards only when at least 50 ms have passed since the
 * last passo.
 */
#include "AvancoGravacao.h"

#include <QCoreApplication>

namespace {
constexpr qint64 IntervaloMs = 50;
}

AvancoGravacao::AvancoGravacao(Progresso& progresso)
    : m_progresso(progresso)
{
    m_desde.start();
}

void AvancoGravacao::passo(double percentual)
{
    m_progresso.avanca(percentual);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    m_desde.restart();
}

void AvancoGravacao::segue(double percentual)
{
    if (m_desde.elapsed() >= IntervaloMs)
        passo(percentual);
}
