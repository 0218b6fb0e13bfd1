#pragma once
// Sums of amounts for the "out of range" checks and the balances built on
// them: ten thousand amounts at the limit already pass what 64 bits of
// ten-thousandths hold, so the sum is kept in a wider type.
#include "Moeda.h"

#include <compare>
#include <initializer_list>

class SomaMoeda {
public:
    constexpr SomaMoeda() = default;
    constexpr SomaMoeda(Moeda valor) : m_v(valor.decimosMilesimos()) {}

    SomaMoeda& operator+=(SomaMoeda o) { m_v += o.m_v; return *this; }
    friend constexpr SomaMoeda operator+(SomaMoeda a, SomaMoeda b) { return de(a.m_v + b.m_v); }
    friend constexpr SomaMoeda operator-(SomaMoeda a, SomaMoeda b) { return de(a.m_v - b.m_v); }
    constexpr std::strong_ordering operator<=>(const SomaMoeda& o) const
    {
        return m_v < o.m_v ? std::strong_ordering::less
                           : (m_v > o.m_v ? std::strong_ordering::greater : std::strong_ordering::equal);
    }
    constexpr bool operator==(const SomaMoeda& o) const { return m_v == o.m_v; }

    // Above 999.999.999.999,99 or below its negative.
    bool foraDoLimite() const;
    // Divided by divisor (not 0) and rounded half away from zero to cents.
    SomaMoeda arredondada(int divisor = 1) const;
    SomaMoeda positiva() const { return m_v < 0 ? SomaMoeda() : *this; }

private:
    static constexpr SomaMoeda de(__int128 v) { SomaMoeda s; s.m_v = v; return s; }
    __int128 m_v = 0;
};

// Whole reais as a sum, for the thresholds of the balance rules.
constexpr SomaMoeda Reais(std::int64_t reais) { return Moeda::deDecimosMilesimos(reais * Moeda::Escala); }

inline SomaMoeda Soma(std::initializer_list<Moeda> valores)
{
    SomaMoeda s;
    for (Moeda v : valores)
        s += v;
    return s;
}
