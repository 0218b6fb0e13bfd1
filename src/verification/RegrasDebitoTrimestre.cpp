/*
 * Applies the code rules of a previous-quarter debt to ordinary debts of the declaration's year:
 * the form-of-taxation table unless the company is inactive, and the qualification table always.
 */
#include "RegrasDebitoTrimestre.h"

#include "CompatibilidadeReceita.h"
#include "ContextoDebitos.h"

namespace {

using C = CampoDeclaracao;

// Each row pairs codes with a declaration field, its values, a finding code and the test that
// AplicaRegrasReceita applies.
constexpr RegraReceita FormaTributacao[] = {
    {"", "022001 601201 159901 203001", C::Forma, "0", "002050", Teste::ForaDe},
    {"", "208901 237201", C::Forma, "2 3", "002050", Teste::ForaDe},
    {"", "562501 237203", C::Forma, "3", "002050", Teste::ForaDe},
};

constexpr RegraReceita Qualificacao[] = {
    {"", "159901 203001", C::Qualificacao, "01", "002680", Teste::ForaDe},
};

} // namespace

void VerificaDebitoTrimestre(ContextoDebitos& c, const DadosDebito& d)
{
    if (d.debitoSCP != 0 || d.ano != c.anoDeclaracao)
        return;
    if (!c.inativa)
        AplicaRegrasReceita(c, d, FormaTributacao);
    AplicaRegrasReceita(c, d, Qualificacao);
}
