#include "Hash10.h"

#include <zlib.h>

namespace {

quint32 Crc32(quint32 inicial, const QByteArray& bytes)
{
    return static_cast<quint32>(
        crc32_z(inicial, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<z_size_t>(bytes.size())));
}

} // namespace

QString FormataHash10(quint32 valor)
{
    return QStringLiteral("%1").arg(valor, 10, 10, QLatin1Char('0'));
}

QString Hash10(const QByteArray& texto)
{
    return FormataHash10(Crc32(0, texto));
}

QString CalcHash10(const QByteArray& texto, quint32& hashCorrente, QString& hashCorrenteTexto)
{
    const QString proprio = Hash10(texto);
    hashCorrente = Crc32(hashCorrente, texto + proprio.toLatin1());
    hashCorrenteTexto = FormataHash10(hashCorrente);
    return proprio;
}

QString CalcHash10Recibo(const QByteArray& texto, quint32& hashCorrente, QString& hashCorrenteTexto)
{
    const QString proprio = Hash10(texto);
    hashCorrente = Crc32(hashCorrente, texto);
    hashCorrenteTexto = FormataHash10(hashCorrente);
    return proprio;
}
