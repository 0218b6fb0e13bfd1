#pragma once
// The character rule of the delivery records, on code page 1252 codes.
#include <QByteArray>
#include <QString>

// modo 1 (records being written): accented letters become plain ones, the
// text turns upper case whatever the outcome, and the result says whether
// every character was admitted; an admitted text is plain ASCII.
// modo 2 (records being read): a test only; accented letters pass.
// A character outside the code page fails both; other modes give false.
bool TestaCaracterValido(QString& texto, int modo);

// Mode 1 on a copy, straight to the bytes written: when it gives true they
// are texto's code page 1252 (plain ASCII) form.
bool BytesGravacao(QStringView texto, QByteArray& bytes);
