#pragma once
// Currency amounts: a 64-bit count of ten-thousandths, never binary floating point.
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

class Moeda {
public:
    static constexpr std::int64_t Escala = 10000;

    constexpr Moeda() = default;
    static constexpr Moeda deDecimosMilesimos(std::int64_t v) { Moeda m; m.m_v = v; return m; }
    static constexpr Moeda deCentavos(std::int64_t c) { return deDecimosMilesimos(c * 100); }

    // Reads "1234,56", "1.234,56", "-0,5" or "1234.56" (a single point followed by
    // at most four digits is taken as the decimal point); nullopt when not a number
    // or when it has more than four decimals.
    static std::optional<Moeda> deTexto(const QString& texto);
    // A column value: integer ten-thousandths; NULL reads as zero.
    static Moeda deColuna(const QVariant& valor) { return deDecimosMilesimos(valor.toLongLong()); }

    constexpr std::int64_t decimosMilesimos() const { return m_v; }
    QVariant paraColuna() const { return QVariant(static_cast<qlonglong>(m_v)); }
    // Rounded half away from zero to cents.
    std::int64_t centavos() const;
    // Digits before the decimal point, without sign.
    int digitosInteiros() const;

    constexpr Moeda operator+(Moeda o) const { return deDecimosMilesimos(m_v + o.m_v); }
    constexpr Moeda operator-(Moeda o) const { return deDecimosMilesimos(m_v - o.m_v); }
    constexpr Moeda operator-() const { return deDecimosMilesimos(-m_v); }
    Moeda& operator+=(Moeda o) { m_v += o.m_v; return *this; }
    Moeda& operator-=(Moeda o) { m_v -= o.m_v; return *this; }
    constexpr auto operator<=>(const Moeda&) const = default;
    constexpr bool ehZero() const { return m_v == 0; }

    // "1.234,50" with "." grouping when agrupa, always two decimals (rounded).
    QString formata(bool agrupa = true) const;
    // With the given number of decimals (rounded), no grouping: "12,3400".
    QString formataDecimais(int casas, bool agrupa = false) const;

private:
    std::int64_t m_v = 0;
};
