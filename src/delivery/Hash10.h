#pragma once
// Checksums of the delivery and receipt records: zlib's crc32 of the record's
// code page 1252 bytes, and a running value that chains the records.
#include <QByteArray>
#include <QString>

// The value as an unsigned 10-digit decimal.
QString FormataHash10(quint32 valor);
// A record's own checksum: crc32 from 0, as 10 digits.
QString Hash10(const QByteArray& texto);

// The record's own checksum; the running value then goes on over the
// record followed by that checksum.
QString CalcHash10(const QByteArray& texto, quint32& hashCorrente, QString& hashCorrenteTexto);
// For receipt lines: the running value goes on over the record alone.
QString CalcHash10Recibo(const QByteArray& texto, quint32& hashCorrente, QString& hashCorrenteTexto);
