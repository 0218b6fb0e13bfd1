#pragma once
// The program's own seals of a delivery file. The list of written
// declarations and the receipt printout check them with these same routines.
#include "TextoRegistro.h"

#include <QByteArray>
#include <QString>

// Mixed into the header checksum between the CNPJ root and the header body,
// so a header that checks only as a plain record is not taken for one of ours.
inline constexpr char SufixoHeader[] = "TM36";

// The header's checksum: crc32 from 0 over the first 8 digits of the CNPJ,
// SufixoHeader and the body. The running value is left alone, so the header
// stays outside the chain it seals.
QString CalcHashHeader(const QByteArray& corpo, const QString& cnpj);

// NumeroControle, 14 digits: "7"; the ten digits of the running checksum
// after the trailer taken at positions 10, 3, 8, 1, 6, 9, 4, 7, 2, 5; the
// CNPJ's 13th digit; then two modulo-11 check digits (weights 2 to 9), the
// first over those 12 digits, the second over the 12 and the first.
TextoRegistro MontaNumeroControle(const QString& hashCorrenteTexto, const QString& cnpj);
