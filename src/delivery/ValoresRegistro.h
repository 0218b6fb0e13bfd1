#pragma once
// Numbers as the delivery records write them: digits only, zero-filled.
#include "Moeda.h"
#include "TextoRegistro.h"

#include <QString>

// Appends valor zero-filled to largura digits; a negative value would need
// one more place and is refused like any value with too many digits. Returns
// why it was refused (texto unchanged) or empty.
QString AcrescentaZerosAEsquerda(QString& texto, qint64 valor, int largura);
// The same, except that a negative value takes "-" in the first place and
// its digits fill the others.
QString AcrescentaComSinal(QString& texto, qint64 valor, int largura);

TextoRegistro ZerosAEsquerda(qint64 valor, int largura);
TextoRegistro ComSinal(qint64 valor, int largura);

// The amount in cents in 14 places, "-" first when negative.
TextoRegistro FormataValor14(Moeda valor);

// A numeric text without its minus sign ("-1", a stored true, gives "1");
// blank gives "0"; any other text comes back unchanged.
QString ValorSemSinal(const QString& texto);
