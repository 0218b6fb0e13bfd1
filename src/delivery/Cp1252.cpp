/*
 * Maps between text and code page 1252 one character per byte. Codes below 0x80 and from 0xA0 to
 * 0xFF are the character's own. Only 0x80 to 0x9F go through Faixa80, searched when encoding and
 * indexed when decoding.
 */
#include "Cp1252.h"

namespace {

// The characters of bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char16_t Faixa80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

namespace Cp1252 {

int Codigo(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (Faixa80[i] == u)
            return 0x80 + i;
    return -1;
}

std::optional<QByteArray> Codifica(const QString& texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (QChar c : texto) {
        const int codigo = Codigo(c);
        // A single character without a byte fails the whole text; nothing is replaced.
        if (codigo < 0)
            return std::nullopt;
        bytes.append(static_cast<char>(codigo));
    }
    return bytes;
}

QString Decodifica(const QByteArray& bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (char b : bytes) {
        const auto codigo = static_cast<unsigned char>(b);
        // Every byte has a character, so decoding has no failure path.
        texto.append(codigo >= 0x80 && codigo < 0xA0 ? QChar(Faixa80[codigo - 0x80]) : QChar(codigo));
    }
    return texto;
}

} // namespace Cp1252
