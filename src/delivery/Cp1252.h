#pragma once
// Windows code page 1252, the byte form of the files written for the
// authority. Qt 6 Core has no such codec. Bytes 0x81, 0x8D, 0x8F, 0x90 and
// 0x9D, undefined in the code page, stand for the control characters of the
// same number, so that every byte of a file reads back.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <optional>

namespace Cp1252 {

// The byte of c, or -1 when the code page has no such character.
int Codigo(QChar c);
// nullopt when a character has no byte.
std::optional<QByteArray> Codifica(const QString& texto);
QString Decodifica(const QByteArray& bytes);

} // namespace Cp1252
