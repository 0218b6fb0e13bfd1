/*
 * Handles currency amounts held as integer ten-thousandths. Text is parsed into that count,
 * rounded half away from zero to a requested number of decimals, and formatted with "," as the
 * decimal sign and optional "." thousands grouping.
 */
#include "Moeda.h"

#include <cstdlib>

namespace {

// Half away from zero. With divisor 100: 12345 gives 123, 12350 gives 124, and -12350 gives -124,
// because the remainder keeps v's sign.
std::int64_t arredonda(std::int64_t v, std::int64_t divisor)
{
    const std::int64_t q = v / divisor;
    const std::int64_t r = v % divisor;
    if (2 * std::llabs(r) >= divisor)
        return v < 0 ? q - 1 : q + 1;
    return q;
}

// "1234567" gets a point before each position whose remaining count is a multiple of three, giving
// "1.234.567".
QString agrupaMilhares(const QString& digitos)
{
    QString r;
    const int n = digitos.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += '.';
        r += digitos[i];
    }
    return r;
}

} // namespace

std::optional<Moeda> Moeda::deTexto(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negativo = false;
    if (t.startsWith('-')) {
        negativo = true;
        t.remove(0, 1);
    }
    QString inteiros = t;
    QString decimais;
    const int virgula = t.indexOf(',');
    if (virgula >= 0) {
        inteiros = t.left(virgula).remove('.');
        decimais = t.mid(virgula + 1);
    } else if (t.count('.') == 1 && t.size() - t.indexOf('.') - 1 <= 4 && t.size() - t.indexOf('.') - 1 != 3) {
        inteiros = t.left(t.indexOf('.'));
        decimais = t.mid(t.indexOf('.') + 1);
    } else {
        inteiros = t.remove('.');
    }
    // Fourteen integer digits times Escala stays below the int64 limit. A lone "-" or "," leaves
    // both parts empty and is rejected.
    if (decimais.size() > 4 || (inteiros.isEmpty() && decimais.isEmpty()) || inteiros.size() > 14)
        return std::nullopt;
    for (QChar c : inteiros + decimais)
        if (!c.isDigit())
            return std::nullopt;
    const std::int64_t parteInteira = inteiros.isEmpty() ? 0 : inteiros.toLongLong();
    // Decimals are padded on the right: "-0,5" becomes 5000, then -5000.
    const std::int64_t parteDecimal = decimais.leftJustified(4, '0').toLongLong();
    const std::int64_t v = parteInteira * Escala + parteDecimal;
    return deDecimosMilesimos(negativo ? -v : v);
}

std::int64_t Moeda::centavos() const
{
    return arredonda(m_v, 100);
}

int Moeda::digitosInteiros() const
{
    // Division truncates toward zero, so zero and values below one count as one digit.
    return static_cast<int>(QString::number(std::llabs(m_v / Escala)).size());
}

// Example with casas 2: m_v 12345678 rounds to 123457, which gives "1.234,57" when grouped. A
// value that rounds to zero prints without a sign.
QString Moeda::formataDecimais(int casas, bool agrupa) const
{
    std::int64_t divisor = 1;
    for (int i = casas; i < 4; ++i)
        divisor *= 10;
    const std::int64_t v = arredonda(m_v, divisor);
    std::int64_t potencia = 1;
    for (int i = 0; i < casas; ++i)
        potencia *= 10;
    const std::int64_t absoluto = std::llabs(v);
    QString inteiros = QString::number(absoluto / potencia);
    if (agrupa)
        inteiros = agrupaMilhares(inteiros);
    QString r = (v < 0 ? "-" : "") + inteiros;
    if (casas > 0)
        r += ',' + QString::number(absoluto % potencia).rightJustified(casas, '0');
    return r;
}

QString Moeda::formata(bool agrupa) const
{
    return formataDecimais(2, agrupa);
}
