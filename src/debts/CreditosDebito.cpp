/*
 * Keeps the credit rows of debts and quotas and the totals derived from them. Definicao names each
 * kind's tables and columns, and TabelaCredito and ChaveCredito pick the debt or quota form from
 * DonoCredito. Each write (GravaCredito, ExcluiCredito, AtualizaTotalCredito) first checks that
 * the owner is the declaration's and opens a Transacao. escreveTotal then sums the owner's rows
 * and, for a quota, rolls the quota's linked credits and the debt's quota total up before the
 * commit.
 */
#include "CreditosDebito.h"

#include "ComandosBanco.h"
#include "DebitoCorrente.h"
#include "GravaLinha.h"
#include "MotivosGravacao.h"
#include "Transacao.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// Sums the owner's rows into its total; at quota level also the quota's
// linked credits and the debt's credits linked through its quotas.
QSqlError escreveTotal(const QSqlDatabase& banco, TipoCredito tipo, const DonoCredito& dono, Moeda& total)
{
    const DefinicaoCredito& d = Definicao(tipo);
    // A quota's rows are keyed by Id_Quota and a debt's by Id_Debito, matching ChaveCredito.
    const qint64 idDono = dono.ehQuota() ? dono.idQuota : dono.idDebito;
    QSqlQuery soma(banco);
    // Table and column names come from Definicao rather than from the caller, and only the id is
    // bound. COALESCE makes an owner with no rows total 0 instead of NULL.
    soma.prepare(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE %3 = ?")
                     .arg(d.colunaValor, TabelaCredito(tipo, dono), ChaveCredito(dono)));
    soma.addBindValue(idDono);
    if (!soma.exec() || !soma.next())
        return soma.lastError();
    total = Moeda::deColuna(soma.value(0));
    const QVariantMap coluna{{d.colunaTotal, total.paraColuna()}};
    // For a debt, only its total column is written and the work ends here.
    if (!dono.ehQuota())
        return AlteraLinha(banco, QStringLiteral("DEBITO"), coluna, {{QStringLiteral("Id_Debito"), idDono}});
    if (const QSqlError e = AlteraLinha(banco, QStringLiteral("QUOTA"), coluna, {{QStringLiteral("Id_Quota"), idDono}});
        e.isValid())
        return e;
    // The linked credits are the sum of every quota-form total in TiposCredito order:
    // COALESCE(Va_Pagamentos_DARF, 0) + COALESCE(Va_Compensacao_Com_Darf, 0) +
    // COALESCE(Va_Compensacao_Sem_Darf, 0).
    QStringList parcelas;
    for (const QString& c : ColunasTotalQuota())
        parcelas << QStringLiteral("COALESCE(%1, 0)").arg(c);
    QSqlError erro;
    if (!ExecutaComando(banco,
                        QStringLiteral("UPDATE QUOTA SET Va_Credito_Vinculados = %1 WHERE Id_Quota = ?")
                            .arg(parcelas.join(QStringLiteral(" + "))),
                        {idDono}, &erro))
        return erro;
    // The quota's change then reaches the debt's total over all of its quotas.
    return AtualizaCreditosQuotas(banco, dono.idDebito);
}

// The quota form is checked with the declaration, debt and quota ids; the debt form is checked
// with the declaration and debt ids.
bool donoDaDeclaracao(const QSqlDatabase& banco, const DonoCredito& dono)
{
    return dono.ehQuota() ? QuotaDaDeclaracao(banco, dono.idDeclaracao, dono.idDebito, dono.idQuota)
                          : DebitoDaDeclaracao(banco, dono.idDeclaracao, dono.idDebito);
}

QVariantMap chaveDoDono(const DonoCredito& dono)
{
    return {{ChaveCredito(dono), dono.ehQuota() ? dono.idQuota : dono.idDebito}};
}

// Rows are matched by rowid and also by the owner's key, so a rowid belonging to another owner
// matches nothing and the caller sees a count other than 1.
QVariantMap chaveDaLinha(const DonoCredito& dono, qint64 rowid)
{
    QVariantMap chave = chaveDoDono(dono);
    chave.insert(QStringLiteral("rowid"), rowid);
    return chave;
}

// Writes the total after a row changed and commits; the reason when either fails.
QSqlError fechaComTotal(Transacao& t, const QSqlDatabase& banco, TipoCredito tipo, const DonoCredito& dono)
{
    // Runs inside the transaction opened by the caller after its row change; the commit happens
    // only when the totals were written as well.
    Moeda total;
    if (const QSqlError e = escreveTotal(banco, tipo, dono, total); e.isValid())
        return e;
    // A failed commit is reported as FalhaConfirmacao().
    return t.confirma() ? QSqlError() : FalhaConfirmacao();
}

} // namespace

// Kinds without a quota table have an empty tabelaQuota, which TabelaCredito returns for a quota
// owner and the callers then refuse.
const DefinicaoCredito& Definicao(TipoCredito tipo)
{
    static const DefinicaoCredito compensacaoSemDarf{"COMPENSACAO_SEM_DARF", "QUOTA_COMPENSACAO_SEM_DARF",
                                                     "Va_Compensado_Debito", "Va_Compensacao_Sem_Darf"};
    static const DefinicaoCredito compensacaoComDarf{"COMPENSACAO_COM_DARF", "QUOTA_COMPENSACAO_COM_DARF",
                                                     "Va_Compensado_Debito", "Va_Compensacao_Com_Darf"};
    static const DefinicaoCredito parcelamento{"PARCELAMENTO_FORMALIZADO", {}, "Va_Parcelado_Debito",
                                               "VA_Parcelamento_Formalizado"};
    static const DefinicaoCredito suspensao{"SUSPENSAO", {}, "Va_Suspenso_Debito", "Va_Exigibilidade_Suspensa"};
    static const DefinicaoCredito pagamento{"PAGAMENTO_COM_DARF", "QUOTA_PAGAMENTO_COM_DARF", "Va_Pago_Debito",
                                            "Va_Pagamentos_DARF"};
    static const DefinicaoCredito deducao{"DEDUCAO_COM_DARF", {}, "Va_Deducao_Debito", "VA_Deducao_com_darf"};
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
        return pagamento;
    case TipoCredito::Deducao:
        // Deducao breaks out to the shared return below, so it and any value outside the cases end
        // at deducao.
        break;
    }
    return deducao;
}

const QList<TipoCredito>& TiposCredito()
{
    // This order sets the order of ColunasTotalQuota and so of the terms summed into a quota's
    // linked credits.
    static const QList<TipoCredito> tipos{TipoCredito::Pagamento,          TipoCredito::CompensacaoComDarf,
                                          TipoCredito::CompensacaoSemDarf, TipoCredito::Parcelamento,
                                          TipoCredito::Suspensao,          TipoCredito::Deducao};
    return tipos;
}

QStringList ColunasTotalQuota()
{
    QStringList colunas;
    // Only kinds with a quota table contribute: Pagamento, CompensacaoComDarf and
    // CompensacaoSemDarf.
    for (TipoCredito tipo : TiposCredito())
        if (!Definicao(tipo).tabelaQuota.isEmpty())
            colunas << Definicao(tipo).colunaTotal;
    return colunas;
}

QString TabelaCredito(TipoCredito tipo, const DonoCredito& dono)
{
    const DefinicaoCredito& d = Definicao(tipo);
    return dono.ehQuota() ? d.tabelaQuota : d.tabela;
}

QString ChaveCredito(const DonoCredito& dono)
{
    return dono.ehQuota() ? QStringLiteral("Id_Quota") : QStringLiteral("Id_Debito");
}

QSqlError AtualizaCreditosQuotas(const QSqlDatabase& banco, qint64 idDebito)
{
    QSqlError erro;
    // A correlated subquery sums all quotas of the debt, and a debt with no quotas gets 0. Only
    // erro is returned; the boolean result is not used.
    ExecutaComando(banco,
                   QStringLiteral("UPDATE DEBITO SET Va_Creditos_Vinculados_Quotas = (SELECT "
                                  "COALESCE(SUM(Va_Credito_Vinculados), 0) FROM QUOTA WHERE QUOTA.Id_Debito = "
                                  "DEBITO.Id_Debito) WHERE Id_Debito = ?"),
                   {idDebito}, &erro);
    return erro;
}

std::optional<Moeda> AtualizaTotalCredito(const QSqlDatabase& banco, TipoCredito tipo, const DonoCredito& dono,
                                          QSqlError* erro)
{
    // Refused before any transaction is opened, so nothing is written for another declaration's
    // owner.
    if (!donoDaDeclaracao(banco, dono)) {
        Informa(erro, RecusaDebitoAlheio());
        return std::nullopt;
    }
    Transacao t(banco);
    Moeda total;
    QSqlError e = escreveTotal(banco, tipo, dono, total);
    // confirma() is attempted only when the sums were written without error.
    if (!e.isValid() && !t.confirma())
        e = FalhaConfirmacao();
    if (!e.isValid())
        return total;
    Informa(erro, e);
    return std::nullopt;
}

qint64 GravaCredito(const QSqlDatabase& banco, TipoCredito tipo, const DonoCredito& dono, qint64 rowid,
                    const QVariantMap& valores, QSqlError* erro)
{
    // 0 stands for "nothing stored".
    const auto falha = [erro](const QSqlError& motivo) -> qint64 {
        Informa(erro, motivo);
        return 0;
    };
    const QString tabela = TabelaCredito(tipo, dono);
    // An empty table means the kind has no quota form; it is refused with the same reason as an
    // owner of another declaration.
    if (tabela.isEmpty() || !donoDaDeclaracao(banco, dono))
        return falha(RecusaDebitoAlheio());
    const QVariantMap chave = chaveDoDono(dono);
    QVariantMap linha = valores;
    // The owner's key is inserted over the caller's values, replacing any value already given for
    // that column, so the row always lands on this owner.
    linha.insert(chave);

    Transacao t(banco);
    QVariant nova;
    // Stays 1 for an insert. An update sets it, and a count other than 1 (such as a rowid of
    // another owner) is refused.
    int alteradas = 1;
    const QSqlError e = rowid == 0 ? InsereLinha(banco, tabela, linha, &nova)
                                   : AlteraLinha(banco, tabela, linha, chaveDaLinha(dono, rowid), &alteradas);
    if (e.isValid())
        return falha(e);
    if (alteradas != 1)
        return falha(RecusaLinhaAusente());
    if (const QSqlError fim = fechaComTotal(t, banco, tipo, dono); fim.isValid())
        return falha(fim);
    // An update keeps the caller's rowid; an insert returns the id that InsereLinha reported.
    return rowid != 0 ? rowid : nova.toLongLong();
}

bool ExcluiCredito(const QSqlDatabase& banco, TipoCredito tipo, const DonoCredito& dono, qint64 rowid,
                   QSqlError* erro)
{
    const QString tabela = TabelaCredito(tipo, dono);
    if (tabela.isEmpty() || !donoDaDeclaracao(banco, dono))
        return Informa(erro, RecusaDebitoAlheio());
    Transacao t(banco);
    // Exactly one row must be deleted; 0 means this owner has no such rowid.
    int excluidas = 0;
    if (const QSqlError e = ExcluiLinha(banco, tabela, chaveDaLinha(dono, rowid), &excluidas); e.isValid())
        return Informa(erro, e);
    if (excluidas != 1)
        return Informa(erro, RecusaLinhaAusente());
    if (const QSqlError fim = fechaComTotal(t, banco, tipo, dono); fim.isValid())
        return Informa(erro, fim);
    return true;
}
