#include "Demonstrativo.h"

#include "RetornaDados.h"

#include <QSqlQuery>

namespace {

bool temLinhaSemValor(const QSqlDatabase& banco, const QString& tabela, const QString& coluna, qint64 idDebito)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE Id_Debito = ? AND COALESCE(%2, 0) = 0").arg(tabela, coluna));
    q.addBindValue(idDebito);
    return q.exec() && q.next();
}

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
    const Moeda limite = *Moeda::deTexto(QStringLiteral("999999999999,99"));
    r.soma = r.totais.creditosVinculados();
    if (r.soma > limite) {
        r.soma = Moeda();
    } else {
        const Moeda diferenca = r.totais.debito - r.soma;
        r.saldo = diferenca > Moeda() ? diferenca : Moeda();
    }
    r.legendaSaldo = !cide && saldoEmQuotas(debito) ? QStringLiteral("Saldo a Pagar ") + QStringLiteral(" em Quotas")
                                                    : QStringLiteral("Saldo a Pagar do Débito");

    if (r.totais.debito >= Moeda::deCentavos(1000) && !debito.SaldoQuotas) {
        const QString compensado = QStringLiteral("Va_Compensado_Debito");
        r.pagamentoSemValor =
            temLinhaSemValor(banco, QStringLiteral("PAGAMENTO_COM_DARF"), QStringLiteral("Va_Pago_Debito"), debito.IdDebito);
        r.compensacaoSemValor =
            temLinhaSemValor(banco, QStringLiteral("COMPENSACAO_COM_DARF"), compensado, debito.IdDebito);
        r.avisoSemValor = r.pagamentoSemValor || r.compensacaoSemValor
            || temLinhaSemValor(banco, QStringLiteral("COMPENSACAO_SEM_DARF"), compensado, debito.IdDebito);
    }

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
