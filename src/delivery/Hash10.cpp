/*
 * Computes zlib crc32 checksums of records as 10 decimal digits, and extends a caller-held running
 * crc across records in one of two ways.
 */
#include "Hash10.h"

#include <zlib.h>

namespace {

// Continues a crc from inicial over bytes; starting from 0 gives the plain crc of bytes.
quint32 Crc32(quint32 inicial, const QByteArray& bytes)
{
    return static_cast<quint32>(
        crc32_z(inicial, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<z_size_t>(bytes.size())));
}

// Once per record written: plain digits, no formatting machinery.
void Digitos10(quint32 valor, char (&digitos)[10])
{
    // Filled from the right, so small values get leading zeros; 10 digits fit any quint32, whose
    // largest value is 4294967295.
    for (int i = 9; i >= 0; --i, valor /= 10)
        digitos[i] = char('0' + valor % 10);
}

} // namespace

QString FormataHash10(quint32 valor)
{
    char digitos[10];
    Digitos10(valor, digitos);
    return QString::fromLatin1(digitos, 10);
}

QString Hash10(const QByteArray& texto)
{
    return FormataHash10(Crc32(0, texto));
}

QString CalcHash10(const QByteArray& texto, quint32& hashCorrente, QString& hashCorrenteTexto)
{
    const quint32 crc = Crc32(0, texto);
    char proprio[10];
    Digitos10(crc, proprio);
    // The running crc goes on over the record and then over its own 10 digits, so both are
    // chained.
    hashCorrente = static_cast<quint32>(
        crc32_z(Crc32(hashCorrente, texto), reinterpret_cast<const Bytef*>(proprio), sizeof proprio));
    hashCorrenteTexto = FormataHash10(hashCorrente);
    return QString::fromLatin1(proprio, sizeof proprio);
}

// Unlike CalcHash10, the record's own digits do not enter the running value.
QString CalcHash10Recibo(const QByteArray& texto, quint32& hashCorrente, QString& hashCorrenteTexto)
{
    const QString proprio = Hash10(texto);
    hashCorrente = Crc32(hashCorrente, texto);
    hashCorrenteTexto = FormataHash10(hashCorrente);
    return proprio;
}
