/*
 * Applies the value and balance rules of a debt: limits on the declared value, on the balance left
 * after credits and on how that balance splits into quotas. Totals come from DadosDebito and
 * per-quota credits from QUOTA. Every sum is a SomaMoeda, so the out-of-range checks cannot
 * overflow. Some pendencies go to another sheet through a temporary switch of FichaPendencia.
 */
#include "RegrasSaldos.h"

#include "ContextoDebitos.h"
#include "CreditosDebito.h"
#include "ExecucaoVerificacao.h"
#include "SomaMoeda.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVector>

namespace {

struct CreditosQuota {
    QString numero;
    qint64 id = 0;
    SomaMoeda creditos;
};

// Returns one entry per quota of the debt, holding the sum of the ColunasTotalQuota columns, which
// follow Nu_Quota and Id_Quota at index 2 onward. A failed query gives an empty list.
QVector<CreditosQuota> leQuotas(ExecucaoVerificacao& e, qint64 idDebito)
{
    const QStringList colunas = ColunasTotalQuota();
    QSqlQuery& q = e.consulta(QStringLiteral("SELECT Nu_Quota, Id_Quota, %1 FROM QUOTA WHERE Id_Debito = ? ORDER BY Nu_Quota")
                                  .arg(colunas.join(QStringLiteral(", "))));
    q.addBindValue(idDebito);
    QVector<CreditosQuota> quotas;
    if (!e.executa(q))
        return quotas;
    while (q.next()) {
        CreditosQuota quota{q.value(0).toString().trimmed(), q.value(1).toLongLong(), {}};
        for (int i = 2; i < colunas.size() + 2; ++i)
            quota.creditos += Moeda::deColuna(q.value(i));
        quotas << quota;
    }
    return quotas;
}

// At another sheet than the family's.
void adicionaNaFicha(ExecucaoVerificacao& e, const QString& ficha, const QString& codigo)
{
    // Restores the family's sheet so the caller's later pendencies stay where they were.
    const QString fichaFamilia = e.FichaPendencia;
    e.FichaPendencia = ficha;
    e.adiciona(codigo);
    e.FichaPendencia = fichaFamilia;
}

} // namespace

void VerificaSaldoDebito(ContextoDebitos& c, const DadosDebito& d, const QString& tipo)
{
    ExecucaoVerificacao& e = c.e;
    const TotaisDebito& t = d.totais;
    const Moeda valor = t.debito;
    const Moeda zero;
    const QString tributo = d.grupo.toInt() <= 4 ? QStringLiteral("imposto") : QStringLiteral("contribuição");

    // Type "2" debts get only these three value limits and none of the rules below.
    if (tipo == QLatin1String("2")) {
        if (valor.ehZero())
            e.adiciona(QStringLiteral("001450"), tributo);
        else if (valor > zero && SomaMoeda(valor) < Reais(2000))
            e.adiciona(QStringLiteral("002040"));
        else if (SomaMoeda(valor) > Reais(1000000))
            e.adiciona(QStringLiteral("001451"));
        return;
    }

    if (NaLista(d.grupo, QLatin1StringView("01 02 03 04 05 06 07 08 09 10 11 12 13"))) {
        const bool anualIRPJouCSLL =
            d.periodicidade == QLatin1String("A") && NaLista(d.grupo, QLatin1StringView("01 05"));
        if (valor.ehZero())
            e.adiciona(QStringLiteral("001450"), anualIRPJouCSLL ? QString() : tributo);
        const SomaMoeda saldo = (SomaMoeda(valor) - Soma({t.deducao, t.compensacaoComDarf, t.compensacaoSemDarf,
                                                          t.parcelamento, t.suspensao, t.pagamentos}))
                                    .positiva();
        // A value below one real gives 001465. From 1 up to 10, only a positive balance gives
        // 001460, e.g. value 5 with credits 3.
        if (valor > zero && SomaMoeda(valor) < Reais(1))
            e.adiciona(QStringLiteral("001465"));
        else if (SomaMoeda(valor) >= Reais(1) && SomaMoeda(valor) < Reais(10) && saldo > SomaMoeda())
            e.adiciona(QStringLiteral("001460"));
        else if (SomaMoeda(valor) > Reais(1000000))
            e.adiciona(QStringLiteral("001451"));
    }

    // When d.saldoQuotas is set for quarterly groups 01 and 05, a value under 2000 gives 001540.
    // At or above 2000, only a debt with credits gives 001530 with the deadline month.
    if (d.periodicidade == QLatin1String("T") && NaLista(d.grupo, QLatin1StringView("01 05")) && d.saldoQuotas) {
        if (valor >= zero && SomaMoeda(valor) < Reais(2000))
            e.adiciona(QStringLiteral("001540"));
        else if (SomaMoeda(valor) >= Reais(2000) && e.DebitoComCredito)
            e.adiciona(QStringLiteral("001530"), c.mesPrazo());
    }
}

void VerificaSaldoMes(ContextoDebitos& c, const DadosDebito& d)
{
    ExecucaoVerificacao& e = c.e;
    const TotaisDebito& t = d.totais;
    const SomaMoeda creditos =
        Soma({t.deducao, t.pagamentos, t.compensacaoComDarf, t.compensacaoSemDarf, t.suspensao, t.parcelamento});
    if (creditos.foraDoLimite())
        e.adiciona(QStringLiteral("000010"));
    const SomaMoeda diferenca = SomaMoeda(t.debito) - creditos;
    // Credits above the debt by more than one real give 001950, e.g. debt 100 with credits 101.50.
    if (diferenca < Reais(-1))
        e.adiciona(QStringLiteral("001950"));
    const SomaMoeda saldo = diferenca.positiva();
    if (!d.saldoQuotas)
        return;
    // Only when d.saldoQuotas is set: debt 2500 minus credits 400 leaves 2100, which gives 001535,
    // and any positive balance below 2000 gives 002395.
    if (saldo >= Reais(2000))
        e.adiciona(QStringLiteral("001535"), c.mesPrazo());
    else if (saldo > SomaMoeda())
        e.adiciona(QStringLiteral("002395"));
}

void VerificaSaldoQuotas(ContextoDebitos& c, const DadosDebito& d)
{
    ExecucaoVerificacao& e = c.e;
    const TotaisDebito& t = d.totais;
    const QVector<CreditosQuota> quotas = leQuotas(e, d.id);
    const SomaMoeda creditosDebito = Soma({t.suspensao, t.pagamentos, t.compensacaoSemDarf, t.compensacaoComDarf});
    SomaMoeda creditosQuotas;
    for (const CreditosQuota& quota : quotas)
        creditosQuotas += quota.creditos;

    if (creditosDebito.foraDoLimite())
        e.adiciona(QStringLiteral("000010"));
    if (creditosQuotas.foraDoLimite())
        e.adiciona(QStringLiteral("000010"));

    const SomaMoeda valor = t.debito;
    // Three excess checks run from the widest sum to the narrowest. The first adds quota credits
    // and instalment, at sheet 28. The second adds quota credits, at the current sheet. The third
    // uses the debt's own credits, at sheet 26.
    if (valor - creditosDebito - creditosQuotas - t.parcelamento < Reais(-1))
        adicionaNaFicha(e, QStringLiteral("28"), QStringLiteral("001950"));
    if (valor - creditosDebito - creditosQuotas < Reais(-1))
        e.adiciona(QStringLiteral("001945"));
    const SomaMoeda diferenca = valor - creditosDebito;
    if (diferenca < Reais(-1))
        adicionaNaFicha(e, QStringLiteral("26"), QStringLiteral("001945"));
    const SomaMoeda saldo = diferenca.positiva().arredondada();

    if (quotas.isEmpty() && !e.DebitoComCredito)
        e.adiciona(QStringLiteral("002130"));
    // Even share per quota, rounded to cents: balance 2000 over 3 quotas gives 666,67.
    const SomaMoeda valorQuota = d.qtdQuotas != 0 ? saldo.arredondada(d.qtdQuotas) : saldo;
    if (d.qtdQuotas != 2 && d.qtdQuotas != 3)
        e.adiciona(QStringLiteral("002670"));
    // For example, balance 2400 in 3 quarterly quotas gives 800 per quota, below 1000, so 002110.
    if (saldo < Reais(2000))
        adicionaNaFicha(e, QStringLiteral("26"), QStringLiteral("002260"));
    else if (valorQuota < Reais(1000) && NaLista(d.grupo, QLatin1StringView("01 05")) &&
             d.periodicidade == QLatin1String("T"))
        adicionaNaFicha(e, QStringLiteral("26"), QStringLiteral("002110"));

    // When the QUOTA rows differ in count from qtdQuotas, 002140 ends the checks before any
    // per-quota rule.
    if (quotas.size() != d.qtdQuotas) {
        if (!quotas.isEmpty() || d.qtdQuotas != 0)
            e.adiciona(QStringLiteral("002140"));
        return;
    }
    for (const CreditosQuota& quota : quotas) {
        if (d.qtdQuotas == 2 && quota.numero == QLatin1String("3"))
            e.adiciona(QStringLiteral("002660"));
        // Each quota whose credits exceed its even share is reported at that quota; its number and
        // id are set only for this pendency.
        if (quota.creditos > valorQuota) {
            e.lugar.quota = quota.numero;
            e.lugar.idQuota = quota.id;
            e.adiciona(QStringLiteral("002280"));
            e.lugar.quota.clear();
            e.lugar.idQuota = 0;
        }
    }
}
