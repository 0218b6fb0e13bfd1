/*
 * Adds each debt into the receipt totals. Month debts go to their group's slot; previous-quarter
 * debts count only for groups 1 and 5.
 */
#include "TotaisRecibo.h"

namespace {

Moeda Positivo(Moeda valor)
{
    return valor > Moeda() ? valor : Moeda();
}

// Deductions do not count against a previous-quarter debt here.
void SomaTrimAnterior(TotalTrimAnteriorRecibo& t, const TotaisDebito& d, Moeda creditosQuotas)
{
    t.debito += d.debito;
    // Takes what remains after net credits and quota credits, floored at zero. Debt 100, linked
    // credits 30, deduction 10 and quota credits 50 give 100 - 20 - 50 = 30.
    t.saldo += Positivo(d.debito - (d.creditosVinculados() - d.deducao) - creditosQuotas);
}

} // namespace

void TotaisRecibo::soma(const QString& tipo, int grupo, const TotaisDebito& debito, bool saldoEmQuotas,
                        const std::function<Moeda()>& creditosQuotas)
{
    // Groups outside 1 to 13 are ignored entirely.
    if (grupo < 1 || grupo > 13)
        return;
    if (tipo == QLatin1String("1")) {
        TotalGrupoRecibo& g = grupos[grupo - 1];
        g.debito += debito.debito;
        (saldoEmQuotas ? g.saldoQuotas : g.saldo) += debito.saldoAPagar();
    } else if (tipo == QLatin1String("2") && (grupo == 1 || grupo == 5)) {
        // This is the only place creditosQuotas is called.
        SomaTrimAnterior(grupo == 1 ? grupo01 : grupo05, debito, creditosQuotas());
    }
}
