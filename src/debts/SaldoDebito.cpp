/*
 * Reads a debt's total and its six linked-credit totals from a DEBITO row, and sums quota credits
 * from QUOTA. The column names come from Definicao for each TipoCredito, so the column list and
 * the reader stay in step.
 */
#include "SaldoDebito.h"

#include <QSqlQuery>
#include <QStringList>

Moeda& TotaisDebito::credito(TipoCredito tipo)
{
    switch (tipo) {
    case TipoCredito::CompensacaoSemDarf:
        return compensacaoSemDarf;
    case TipoCredito::CompensacaoComDarf:
        return compensacaoComDarf;
    case TipoCredito::Parcelamento:
        return parcelamento;
    case TipoCredito::Suspensao:
        return suspensao;
    case TipoCredito::Pagamento:
        return pagamentos;
    case TipoCredito::Deducao:
        // Deducao, and any value outside the enum, falls out of the switch to deducao.
        break;
    }
    return deducao;
}

Moeda LimiteDemonstrativo()
{
    return *Moeda::deTexto(QStringLiteral("999999999999,99"));
}

SaldoTrimAnterior SaldoTrimAnteriorMostrado(const TotaisDebito& totais)
{
    const Moeda creditos = totais.creditosTrimAnterior();
    // Credits above the limit yield a default SaldoTrimAnterior, with both amounts zero.
    if (creditos > LimiteDemonstrativo())
        return {};
    return {creditos, totais.saldoEmQuotas()};
}

QStringList ColunasTotaisDebito()
{
    // Va_Debito comes first, then one total column per kind in TiposCredito order.
    QStringList colunas{QStringLiteral("Va_Debito")};
    for (TipoCredito tipo : TiposCredito())
        colunas << Definicao(tipo).colunaTotal;
    return colunas;
}

TotaisDebito LeTotaisDebito(const QSqlRecord& linha)
{
    TotaisDebito t;
    t.debito = Moeda::deColuna(linha.value(QStringLiteral("Va_Debito")));
    for (TipoCredito tipo : TiposCredito())
        t.credito(tipo) = Moeda::deColuna(linha.value(Definicao(tipo).colunaTotal));
    return t;
}

std::optional<TotaisDebito> LeTotaisDebito(const QSqlDatabase& banco, qint64 idDebito)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT * FROM DEBITO WHERE Id_Debito = ?"));
    q.addBindValue(idDebito);
    // Returns nullopt when the query fails or no DEBITO row has that id.
    if (!q.exec() || !q.next())
        return std::nullopt;
    return LeTotaisDebito(q.record());
}

Moeda CreditosQuotas(const QSqlDatabase& banco, qint64 idDebito)
{
    QStringList somas;
    // Each column becomes COALESCE(SUM(col), 0), joined with +, so a debt with no QUOTA rows sums
    // to 0; a failed query also gives 0.
    for (const QString& coluna : ColunasTotalQuota())
        somas << QStringLiteral("COALESCE(SUM(%1), 0)").arg(coluna);
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT %1 FROM QUOTA WHERE Id_Debito = ?").arg(somas.join(QStringLiteral(" + "))));
    q.addBindValue(idDebito);
    return q.exec() && q.next() ? Moeda::deColuna(q.value(0)) : Moeda();
}
