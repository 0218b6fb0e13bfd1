/*
 * Shortcuts for fixed-position fields, passed through FormataCampoORX with no column name or row
 * context: numbers as code 4, yes/no as code 22, text as code 2.
 */
#include "CamposFixos.h"

#include "CampoRegistro.h"

TextoRegistro Numero(const QVariant& valor, int largura)
{
    return FormataCampoORX(4, largura, {}, valor, {});
}

TextoRegistro SimNao(const QVariant& valor)
{
    return FormataCampoORX(22, 1, {}, valor, {});
}

TextoRegistro TextoCortado(const QVariant& valor, int largura)
{
    // Cutting the text before formatting stops code 2 from refusing an over-long value.
    return FormataCampoORX(2, largura, {}, valor.toString().trimmed().left(largura), {});
}

QString Brancos(int largura)
{
    return QString(largura, QLatin1Char(' '));
}
