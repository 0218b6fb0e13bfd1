/*
 * Checks a debt's revenue code against the company's qualification, regime and form of taxation by
 * running constant rule tables plus a few inline checks. Each rule names groups, codes, a
 * declaration field, the allowed or forbidden values and a message code.
 * VerificaCompatibilidadeReceita chooses which tables apply to the debt, and AplicaRegrasReceita
 * adds each message in table order.
 */
#include "CompatibilidadeReceita.h"

#include "ContextoDebitos.h"
#include "ExecucaoVerificacao.h"

#include <QStringTokenizer>

namespace {

using C = CampoDeclaracao;

// Groups 06 and 07, codes without SCP.
constexpr RegraReceita PisCofins[] = {
    {"06 07", "8301", C::Qualificacao, "01 02 05 10 11", "001330"},
    {"06 07", "8109", C::Qualificacao, "01 02 04 05", "001330"},
    {"06 07", "4574", C::Qualificacao, "03 06 07 08", "001330"},
    {"06 07", "2172 8109", C::Regime, "1", "002800"},
    {"06 07", "5856 6912", C::Regime, "2", "002810"},
    {"06 07", "5856 6912", C::FormaDoisDigitos, "02 03 04", "002830"},
    {"06 07", "6912 8109", C::Forma, "4", "002840"},
    {"06 07", "691201 585601", C::Qualificacao, "03 07 08 11 12", "001330", Teste::ForaDe},
    {"06 07", "217201 217202 684001 864501", C::Qualificacao, "01 02 04 05", "001330"},
    {"06 07", "7987", C::Qualificacao, "06 07 08", "001330"},
};

// The first rule applies only when the code's variation is not "10", so debts with a variation of
// "10" escape that check.
constexpr RegraReceita FormaTributacao[] = {
    {"01", "0220 1599 2089 2319 2362 3373 5625 5993", C::Forma, "4 5", "001380", Teste::EmSemVariacao10},
    {"01", "231901 236201 236202 599301 599302", C::Forma, "0 2 3", "001380"},
    {"01", "022001 159901 337301", C::Forma, "1 2 3", "001380"},
    {"01", "208901 208902", C::Forma, "0 1 3", "001380"},
    {"01", "562501 562502", C::Forma, "0 1 2", "001380"},
    {"05", "246901 248401", C::Forma, "0 2 3", "001380"},
    {"05", "203001 601201", C::Forma, "1 2 3", "001380"},
    {"05", "237201", C::Forma, "0 1", "001380"},
    {"05", "237203", C::Forma, "0 1 2", "001380"},
};

// Debts of the declaration's own year.
constexpr RegraReceita QualificacaoDoAno[] = {
    {"01", "022001 208901 208902 236201 236202 337301 599301 599302 243001 245601", C::Qualificacao,
     "01 02 04", "001330"},
    {"01", "159901 231901 239001", C::Qualificacao, "03 06 07 08", "001330"},
    {"05", "248401 601201 677301", C::Qualificacao, "01 02 04", "001330"},
    {"05", "203001 246901 675801 237203", C::Qualificacao, "03 06 07 08", "001330"},
};

// A four-character item matches by prefix and any other item must match exactly. Example: "8109"
// matches "810901", while "691201" matches only "691201".
bool receitaNaLista(const QString& receita, QLatin1StringView lista)
{
    for (const auto item : QStringTokenizer(lista, QLatin1Char(' '), Qt::SkipEmptyParts))
        if (item.size() == 4 ? QStringView(receita).left(4) == item : receita == item)
            return true;
    return false;
}

// FormaDoisDigitos pads the form with zeros, so "2" is compared as "02". Forma uses the raw value.
QString valorDe(const ContextoDebitos& c, CampoDeclaracao campo)
{
    switch (campo) {
    case C::Qualificacao:
        return c.qualificacao;
    case C::Regime:
        return c.regime;
    case C::FormaDoisDigitos:
        return c.formaTributacao.rightJustified(2, u'0');
    case C::Forma:
        break;
    }
    return c.formaTributacao;
}

// A rule holds when the group filter passes (an empty filter passes every group), the code
// matches, and the test on the field's value passes.
bool vale(const ContextoDebitos& c, const DadosDebito& d, const RegraReceita& r)
{
    const QLatin1StringView grupos(r.grupos);
    if (!grupos.isEmpty() && !NaLista(d.grupo, grupos))
        return false;
    if (!receitaNaLista(d.receita, QLatin1StringView(r.codigos)))
        return false;
    // Whether the value is in the list is computed once, and the test then decides how to use it.
    const bool na = NaLista(valorDe(c, r.campo), QLatin1StringView(r.valores));
    switch (r.teste) {
    case Teste::ForaDe:
        return !na;
    case Teste::EmSemVariacao10:
        return na && d.variacao() != QLatin1String("10");
    case Teste::Em:
        break;
    }
    return na;
}

} // namespace

// Every matching rule adds its message, so one debt can raise the same code several times.
void AplicaRegrasReceita(ContextoDebitos& c, const DadosDebito& d, std::span<const RegraReceita> regras)
{
    for (const RegraReceita& r : regras)
        if (vale(c, d, r))
            c.e.adiciona(QLatin1String(r.mensagem));
}

void VerificaCompatibilidadeReceita(ContextoDebitos& c, const DadosDebito& d)
{
    // The PIS/Cofins table applies only to debts whose SCP value is zero.
    if (d.debitoSCP == 0)
        AplicaRegrasReceita(c, d, PisCofins);

    // The start day is compared as text, so only exactly "01" counts as starting on the first day.
    const bool inicioNoDia01 = c.diaInicial == QLatin1String("01");
    if (d.grupo == QLatin1String("03") && NaLista(c.qualificacao, QLatin1StringView("01 02 03 04 05")))
        c.e.adiciona(QStringLiteral("001330"));
    // These codes are rejected in the first quarter's months or when the period does not start on
    // day 01.
    if (receitaNaLista(d.receita, QLatin1StringView("208902 208909 562502 562509")) &&
        (NaLista(c.mesDeclaracao, QLatin1StringView("01 02 03")) || !inicioNoDia01))
        c.e.adiciona(QStringLiteral("001350"));
    if (receitaNaLista(d.receita, QLatin1StringView("236202 236209 599302 599309")) &&
        (c.mesDeclaracao == QLatin1String("01") || !inicioNoDia01))
        c.e.adiciona(QStringLiteral("001360"));
    if (receitaNaLista(d.receita, QLatin1StringView("2390 2430 2456 6773 6758")) &&
        c.situacao == QLatin1String("0") && c.mesDeclaracao != QLatin1String("03") &&
        d.variacao() != QLatin1String("10"))
        c.e.adiciona(QStringLiteral("001370"));

    AplicaRegrasReceita(c, d, FormaTributacao);
    // The qualification table applies only to debts of the declaration's own year.
    if (d.ano == c.anoDeclaracao)
        AplicaRegrasReceita(c, d, QualificacaoDoAno);
}
