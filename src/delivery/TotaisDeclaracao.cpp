/*
 * Sums the month debts as the sheets are written and formats the two header fields derived from
 * those sums.
 */
#include "TotaisDeclaracao.h"

#include "ValoresRegistro.h"

void DebitosMes::soma(const RegistroDebito& debito, Moeda valor, const RegistroDeclaracao& declaracao)
{
    if (debito.Tipo != QLatin1String("1"))
        return;
    total += valor;
    // Mofg is year then month, so "202403" counts only the debts assessed in month "03" of year
    // "2024".
    if (debito.MesApuracao == declaracao.Mofg.right(2) && debito.AnoApuracao == declaracao.Mofg.left(4))
        doMes += valor;
}

TextoRegistro TotalDebitoTipo1(const DebitosMes& debitos)
{
    return FormataValor14(debitos.total);
}

TextoRegistro IndDebitoMesAcima10000(const DebitosMes& debitos)
{
    // 1000000 cents is 10.000,00, and an amount of exactly that gives "0".
    return {debitos.doMes > Moeda::deCentavos(1000000) ? QStringLiteral("1") : QStringLiteral("0"), {}};
}
