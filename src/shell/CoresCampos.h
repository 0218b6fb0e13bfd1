#pragma once
// Field colours of a sheet by editing state: white for a field that may be
// typed, grey for one that may not.
#include <QHash>
#include <QRgb>
#include <QString>

namespace CoresCampos {

constexpr QRgb Branco = 0xFFFFFF;
constexpr QRgb Cinza = 0xC0C0C0;

// corEstado 1: grey while browsing ("GRID"), white otherwise; 2 white; 3 grey.
QRgb CorDoEstado(const QString& estado, int corEstado);

// The colour of each group tag ("CPO1".."CPO9") that a situation (1..13)
// touches; tags it leaves alone are absent.
QHash<QString, QRgb> CoresDaSituacao(int situacao, const QString& estado, int corEstado);

} // namespace CoresCampos
