#pragma once
// Fields of the records that their own routines build at fixed positions
// (header, R01, trailer, receipt section), by the same rules as the sheet
// records' format codes.
#include "TextoRegistro.h"

#include <QString>
#include <QVariant>

// Zero-filled to largura digits; blank gives zeros (code 4).
TextoRegistro Numero(const QVariant& valor, int largura);
// "1" for a true value, else "0" (code 22).
TextoRegistro SimNao(const QVariant& valor);
// Trimmed, cut to largura and blank-filled.
TextoRegistro TextoCortado(const QVariant& valor, int largura);
QString Brancos(int largura);
