/*
 * Computes the figures of two balance demonstratives from the debt's totals and linked credit
 * rows: one for a debt with a single sum and balance, one for a previous-quarter debt with its
 * quotas. Both read totals with LeTotaisDebito, using zeroed totals when it gives none, and flag
 * credit rows whose amount is NULL or zero. A failed query reads as no such row.
 */
#include "Demonstrativo.h"

#include "RetornaDados.h"

#include <QSqlQuery>

namespace {

// True when any of the debt's rows in the table has the column NULL or 0; a failed exec gives
// false. Table and column are spliced into the SQL text, not bound.
bool temLinhaSemValor(const QSqlDatabase& banco, const QString& tabela, const QString& coluna, qint64 idDebito)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE Id_Debito = ? AND COALESCE(%2, 0) = 0").arg(tabela, coluna));
    q.addBindValue(idDebito);
    return q.exec() && q.next();
}

// A row of the debt's quotas.
bool quotaSemValor(const QSqlDatabase& banco, const QString& tabela, const QString& coluna, qint64 idDebito)
{
    // Same test for rows joined through Id_Quota to a quota of the debt.
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT 1 FROM %1 JOIN QUOTA ON QUOTA.Id_Quota = %1.Id_Quota "
                             "WHERE QUOTA.Id_Debito = ? AND COALESCE(%1.%2, 0) = 0")
                  .arg(tabela, coluna));
    q.addBindValue(idDebito);
    return q.exec() && q.next();
}

// Amounts above the demonstrative's limit are shown as 0.
Moeda mostrada(Moeda valor)
{
    return valor > LimiteDemonstrativo() ? Moeda() : valor;
}

Moeda positiva(Moeda valor)
{
    return valor > Moeda() ? valor : Moeda();
}

// Only groups 01, 05 and 09, or 06 with a code starting 8002, and only with SaldoQuotas set.
bool saldoEmQuotas(const RegistroDebito& d)
{
    const QString& g = d.GrupoTributo;
    return d.SaldoQuotas
        && (g == QLatin1String("01") || g == QLatin1String("05") || g == QLatin1String("09")
            || (g == QLatin1String("06") && d.CoReceita.startsWith(QLatin1String("8002"))));
}

} // namespace

Demonstrativo CalculaDemonstrativo(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao,
                                   const RegistroDebito& debito, bool cide)
{
    Demonstrativo r;
    r.totais = LeTotaisDebito(banco, debito.IdDebito).value_or(TotaisDebito{});
    r.soma = r.totais.creditosVinculados();
    // When the sum passes the limit both soma and saldo stay 0. Otherwise a debt of 500,00 with
    // credits of 200,00 gives saldo 300,00, and credits of 600,00 give 0, not -100,00.
    if (r.soma > LimiteDemonstrativo()) {
        r.soma = Moeda();
    } else {
        const Moeda diferenca = r.totais.debito - r.soma;
        r.saldo = diferenca > Moeda() ? diferenca : Moeda();
    }
    // Reads as (!cide && saldoEmQuotas) ? quotas caption : debt caption.
    r.legendaSaldo = !cide && saldoEmQuotas(debito) ? QStringLiteral("Saldo a Pagar ") + QStringLiteral(" em Quotas")
                                                    : QStringLiteral("Saldo a Pagar do Débito");

    // The valueless-row flags are checked only for a debt of at least 1000 cents that is not paid
    // in quotas; otherwise all three stay false.
    if (r.totais.debito >= Moeda::deCentavos(1000) && !debito.SaldoQuotas) {
        const QString compensado = QStringLiteral("Va_Compensado_Debito");
        r.pagamentoSemValor =
            temLinhaSemValor(banco, QStringLiteral("PAGAMENTO_COM_DARF"), QStringLiteral("Va_Pago_Debito"), debito.IdDebito);
        r.compensacaoSemValor =
            temLinhaSemValor(banco, QStringLiteral("COMPENSACAO_COM_DARF"), compensado, debito.IdDebito);
        // Unpaid-compensation rows without DARF have no line flag of their own and only raise the
        // message; the || skips that query when a line flag is already set.
        r.avisoSemValor = r.pagamentoSemValor || r.compensacaoSemValor
            || temLinhaSemValor(banco, QStringLiteral("COMPENSACAO_SEM_DARF"), compensado, debito.IdDebito);
    }

    // 200000 cents is the threshold: with quotas, a balance at or above it gives 002340 with the
    // deadline month, below it 002390; without quotas, 001960 carries the formatted balance.
    if (debito.SaldoQuotas) {
        if (r.saldo >= Moeda::deCentavos(200000))
            r.mensagem = Aviso{QStringLiteral("002340"), {}, Estilo::Ok, {RetornaMesPrazo(banco, declaracao.Mofg)}, {}};
        else
            r.mensagem = Aviso{QStringLiteral("002390"), {}, Estilo::Ok, {}, {}};
    } else {
        r.mensagem = Aviso{QStringLiteral("001960"), {}, Estilo::Ok, {r.saldo.formata()}, {}};
    }
    return r;
}

DemonstrativoTrimAnterior CalculaDemonstrativoTrimAnterior(const QSqlDatabase& banco, qint64 idDebito)
{
    DemonstrativoTrimAnterior r;
    r.totais = LeTotaisDebito(banco, idDebito).value_or(TotaisDebito{});
    r.debito = SaldoTrimAnteriorMostrado(r.totais);
    r.quantidadeQuotas = RetornaCampo(banco, QStringLiteral("DEBITO"), QStringLiteral("Id_Debito = ?"), {idDebito},
                                      QStringLiteral("Nu_Qtd_Quotas"));

    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(Va_Pagamentos_DARF), 0), "
                             "COALESCE(SUM(Va_Compensacao_Com_Darf), 0) FROM QUOTA WHERE Id_Debito = ?"));
    q.addBindValue(idDebito);
    // Quota lines are filled only when the debt has at least one QUOTA row; COALESCE makes empty
    // sums 0, and otherwise the lines stay 0.
    if (q.exec() && q.next() && q.value(0).toInt() > 0) {
        r.pagamentoQuotas = mostrada(Moeda::deColuna(q.value(1)));
        r.compensacaoQuotas = mostrada(Moeda::deColuna(q.value(2)));
        r.somaQuotas = mostrada(CreditosQuotas(banco, idDebito));
    }
    // Example: R of 1.000,00 with quota credits of 300,00 gives 700,00; an instalment of 800,00
    // then gives saldoAPagar 0, not -100,00.
    r.saldoDebito = positiva(r.debito.saldo - r.somaQuotas);
    r.saldoAPagar = positiva(r.saldoDebito - r.totais.parcelamento);

    // Table and amount column come from the credit type's definition, for the debt's own rows and
    // for its quotas' rows.
    const auto debitoSemValor = [&](TipoCredito tipo) {
        return temLinhaSemValor(banco, Definicao(tipo).tabela, Definicao(tipo).colunaValor, idDebito);
    };
    const auto quotasSemValor = [&](TipoCredito tipo) {
        return quotaSemValor(banco, Definicao(tipo).tabelaQuota, Definicao(tipo).colunaValor, idDebito);
    };
    r.pagamentoSemValor = debitoSemValor(TipoCredito::Pagamento);
    r.compensacaoSemValor = debitoSemValor(TipoCredito::CompensacaoComDarf);
    r.avisoSemValor = r.pagamentoSemValor || r.compensacaoSemValor || debitoSemValor(TipoCredito::CompensacaoSemDarf);
    r.pagamentoQuotaSemValor = quotasSemValor(TipoCredito::Pagamento);
    r.compensacaoQuotaSemValor = quotasSemValor(TipoCredito::CompensacaoComDarf);
    return r;
}
