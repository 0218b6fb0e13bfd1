/*
 * Limit check and cent rounding for SomaMoeda; rounding works on the magnitude and restores the
 * sign, so halves go away from zero.
 */
#include "SomaMoeda.h"

#include "SaldoDebito.h"

bool SomaMoeda::foraDoLimite() const
{
    // The same limit the demonstratives show.
    const __int128 limite = LimiteDemonstrativo().decimosMilesimos();
    return m_v > limite || m_v < -limite;
}

SomaMoeda SomaMoeda::arredondada(int divisor) const
{
    const __int128 unidade = static_cast<__int128>(Moeda::Escala / 100) * (divisor < 0 ? -divisor : divisor);
    const __int128 absoluto = m_v < 0 ? -m_v : m_v;
    // (2a + u) / 2u rounds a / u half up.
    const __int128 centavos = (absoluto * 2 + unidade) / (unidade * 2);
    const __int128 valor = centavos * (Moeda::Escala / 100);
    return de((m_v < 0) != (divisor < 0) ? -valor : valor);
}
