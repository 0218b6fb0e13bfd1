#include "CaracterValido.h"

#include "Cp1252.h"

#include <array>

namespace {

const QString& Acentuadas()
{
    static const QString t = QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäçèéêëìíîïñòóôõöùúûüýÿ");
    return t;
}

const QString& Simples()
{
    static const QString t = QStringLiteral("AAAAACEEEEIIIINOOOOOUUUUYaaaaaceeeeiiiinooooouuuuyy");
    return t;
}

// The first entry of the list matched without regard to case, so "à" meets
// "À" first and becomes "A".
QChar SemAcento(QChar c)
{
    // Every listed letter and its case partner lie at or above U+00C0; most
    // of a record is below, and it is tested once per character written.
    if (c.unicode() < 0xC0)
        return c;
    const QChar minuscula = c.toLower();
    for (qsizetype i = 0; i < Acentuadas().size(); ++i)
        if (Acentuadas()[i].toLower() == minuscula)
            return Simples()[i];
    return c;
}

bool AdmitidoGravacao(int codigo)
{
    return codigo == 32 || codigo == 33 || (codigo >= 38 && codigo <= 90) || (codigo >= 94 && codigo <= 122);
}

bool AdmitidoLeitura(int codigo)
{
    static constexpr int recusados[] = {59, 61, 197, 198, 208, 215, 216, 222, 223, 229, 230, 240, 247, 248, 254};
    if (codigo < 32 || (codigo >= 34 && codigo <= 37) || (codigo >= 91 && codigo <= 93)
        || (codigo >= 123 && codigo <= 191))
        return false;
    for (int r : recusados)
        if (codigo == r)
            return false;
    return true;
}

// Mode 2's verdict on every code, worked out once: the import tests each
// character of every record.
const std::array<bool, 256>& TabelaLeitura()
{
    static const auto tabela = [] {
        std::array<bool, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = AdmitidoLeitura(i);
        return t;
    }();
    return tabela;
}

QChar ForaDoAscii(QChar c, bool& valido)
{
    c = SemAcento(c);
    valido = valido && AdmitidoGravacao(Cp1252::Codigo(c));
    return c.toUpper();
}

// Plain ASCII, most of every record, as mode 1 writes it: each code's
// upper-case form, with bit 0x80 set when it is refused.
const std::array<char16_t, 0x80>& AsciiGravacao()
{
    static const auto tabela = [] {
        std::array<char16_t, 0x80> t{};
        for (char16_t u = 0; u < 0x80; ++u)
            t[u] = char16_t((u >= 'a' && u <= 'z' ? u - ('a' - 'A') : u) | (AdmitidoGravacao(u) ? 0 : 0x80));
        return t;
    }();
    return tabela;
}

// One character as mode 1 writes it; valido turns false when it is refused.
inline QChar ParaGravacao(QChar c, bool& valido, const std::array<char16_t, 0x80>& ascii)
{
    const char16_t u = c.unicode();
    if (u >= 0x80)
        return ForaDoAscii(c, valido);
    const char16_t g = ascii[u];
    valido = valido && !(g & 0x80);
    return QChar(char16_t(g & 0x7F));
}

} // namespace

bool TestaCaracterValido(QString& texto, int modo)
{
    bool valido = true;
    switch (modo) {
    case 1:
        for (QChar& c : texto)
            c = ParaGravacao(c, valido, AsciiGravacao());
        return valido;
    case 2: {
        const std::array<bool, 256>& admitido = TabelaLeitura();
        for (QChar c : std::as_const(texto)) {
            const int codigo = c.unicode() < 0x80 ? c.unicode() : Cp1252::Codigo(c);
            if (codigo < 0 || codigo >= 256 || !admitido[codigo])
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

bool BytesGravacao(QStringView texto, QByteArray& bytes)
{
    bool valido = true;
    bytes.resize(texto.size());
    char* destino = bytes.data();
    const auto& ascii = AsciiGravacao();
    for (const QChar c : texto)
        *destino++ = char(ParaGravacao(c, valido, ascii).unicode());
    return valido;
}
