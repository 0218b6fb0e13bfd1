#pragma once
// One field of a sheet record, made from one stored value by the format code
// (Co_FormatoCol1) and width (Nu_Tamanho) of its dictionary line. Amounts
// arrive as stored (ten-thousandths), dates of credit sheets as DDMMAAAA.
#include "TextoRegistro.h"

#include <QString>
#include <QVariant>

// What a field needs of the row and the declaration besides its own value.
struct LinhaRegistro {
    QString CNPJDeclaracao;
    bool debitoRET = false; // the row's fourth column holds tax group "10"
};

// Codes 0, 9 and 30 give empty text (a code-0 line does not take a column:
// the caller skips it). Any other field comes out exactly largura wide, or
// is refused with the reason: a value that does not fit, a value that is
// not a number or date where one is due, a code without a rule.
TextoRegistro FormataCampoORX(int codigo, int largura, const QString& coluna, const QVariant& valor,
                              const LinhaRegistro& linha);
// The same field appended to a record's body; returns why it was refused
// (corpo unchanged) or empty.
QString AcrescentaCampoORX(QString& corpo, int codigo, int largura, const QString& coluna, const QVariant& valor,
                           const LinhaRegistro& linha);
