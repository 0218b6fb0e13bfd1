#pragma once
// Twips: 1440 to the inch at the screen's logical resolution.
#include <QtGlobal>

constexpr int TwipsPorPolegada = 1440;

inline int TwipsParaPixels(int twips, qreal dpiLogico)
{
    return qRound(twips * dpiLogico / TwipsPorPolegada);
}
