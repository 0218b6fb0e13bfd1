/*
 * Fills the quotas demonstrative from the debt's totals and stored number of quotas, decides what
 * a newly typed number leads to, and stores it. The first two share the thresholds SaldoMinimo for
 * the balance and QuotaMinima for one quota; the caller acts on the returned reaction, and
 * GravaQuantidadeQuotas writes the number only for a debt of the given declaration.
 */
#include "DemonstrativoQuotas.h"

#include "DebitoCorrente.h"
#include "GravaLinha.h"
#include "MotivosGravacao.h"

#include <QSqlQuery>

namespace {

const Moeda SaldoMinimo = Moeda::deCentavos(200000);
const Moeda QuotaMinima = Moeda::deCentavos(100000);

// LIMIT 1: one valueless row is enough to raise the flag.
bool temLinhaSemValor(const QSqlDatabase& banco, TipoCredito tipo, qint64 idDebito)
{
    const DefinicaoCredito& d = Definicao(tipo);
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE Id_Debito = ? AND COALESCE(%2, 0) = 0 LIMIT 1")
                  .arg(d.tabela, d.colunaValor));
    q.addBindValue(idDebito);
    return q.exec() && q.next();
}

Aviso avisoDoSaldo(const QString& codigo, Moeda saldo)
{
    return Aviso{codigo, {}, Estilo::Ok, {saldo.formata()}, {}};
}

} // namespace

DemonstrativoQuotas CalculaDemonstrativoQuotas(const QSqlDatabase& banco, qint64 idDebito)
{
    DemonstrativoQuotas r;
    r.totais = LeTotaisDebito(banco, idDebito).value_or(TotaisDebito{});
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT Nu_Qtd_Quotas FROM DEBITO WHERE Id_Debito = ?"));
    q.addBindValue(idDebito);
    // When the row is missing or the query fails, quantidade stays empty and counts as no quotas.
    if (q.exec() && q.next())
        r.quantidade = q.value(0).toString().trimmed();

    const SaldoTrimAnterior saldo = SaldoTrimAnteriorMostrado(r.totais);
    r.soma = saldo.creditos;
    r.saldo = saldo.saldo;

    r.pagamentoSemValor = temLinhaSemValor(banco, TipoCredito::Pagamento, idDebito);
    r.compensacaoSemValor = temLinhaSemValor(banco, TipoCredito::CompensacaoComDarf, idDebito);
    r.avisoSemValor = r.pagamentoSemValor || r.compensacaoSemValor
        || temLinhaSemValor(banco, TipoCredito::CompensacaoSemDarf, idDebito);

    // toInt gives 0 for empty or non-numeric text, leaving valorQuota at 0. The division truncates
    // in ten-thousandths: 2.500,00 over 3 gives 833,3333.
    const int n = r.quantidade.toInt();
    if (n > 0)
        r.valorQuota = Moeda::deDecimosMilesimos(r.saldo.decimosMilesimos() / n);
    // A balance below SaldoMinimo gives 002260; otherwise a quota below QuotaMinima gives 002270;
    // otherwise mensagem keeps its empty code.
    if (r.saldo < SaldoMinimo)
        r.mensagem = avisoDoSaldo(QStringLiteral("002260"), r.saldo);
    else if (n > 0 && r.valorQuota < QuotaMinima)
        r.mensagem = avisoDoSaldo(QStringLiteral("002270"), r.saldo);
    return r;
}

MudancaQuantidade MudaQuantidadeQuotas(Moeda saldo, const QString& quantidade)
{
    MudancaQuantidade r;
    const int n = quantidade.toInt();
    // A number that is not positive or not numeric gives Nada with valorQuota 0.
    if (n <= 0)
        return r;
    // The /100*100 drops the last two ten-thousandth digits before dividing: 2.500,0075 becomes
    // 2.500,00, and over 2 quotas gives 1.250,00.
    r.valorQuota = Moeda::deDecimosMilesimos(saldo.decimosMilesimos() / 100 * 100 / n);
    // A quota reaching QuotaMinima asks 002100 with the number and quota; else a balance of at
    // least SaldoMinimo stores and shows 002270; else nothing happens.
    if (r.valorQuota >= QuotaMinima) {
        r.reacao = MudancaQuantidade::Reacao::Pergunta;
        r.aviso = Aviso{QStringLiteral("002100"), {}, Estilo::SimNao | Estilo::Pergunta,
                        {quantidade, r.valorQuota.formata()}, {}};
    } else if (saldo >= SaldoMinimo) {
        r.reacao = MudancaQuantidade::Reacao::Grava;
        r.aviso = avisoDoSaldo(QStringLiteral("002270"), saldo);
    }
    return r;
}

bool GravaQuantidadeQuotas(const QSqlDatabase& banco, qint64 idDeclaracao, qint64 idDebito, const QString& quantidade,
                           QSqlError* erro)
{
    // A debt not of this declaration is refused and reported through erro.
    if (!DebitoDaDeclaracao(banco, idDeclaracao, idDebito))
        return Informa(erro, RecusaDebitoAlheio());
    // An empty field stores NULL.
    const QVariant valor = quantidade.isEmpty() ? QVariant() : QVariant(quantidade);
    if (const QSqlError e = AlteraLinha(banco, QStringLiteral("DEBITO"), {{QStringLiteral("Nu_Qtd_Quotas"), valor}},
                                        {{QStringLiteral("Id_Debito"), idDebito}});
        e.isValid())
        return Informa(erro, e);
    return true;
}
