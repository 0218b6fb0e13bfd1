/*
 * Builds the explanation shown under a debt's assessed value, decides which options the debt's
 * sheet shows, counts the credits linked to a debt, removes them, and writes single columns of its
 * DEBITO row. ExplicaDebito only selects a text from kind, group, periodicity and revenue code.
 * Every write is keyed by chaveDebito and reports a failed statement through Informa into the
 * caller's erro. ApagaCreditosDebito runs its steps under one Transacao and reaches confirmation
 * only after every step succeeded.
 */
#include "ValorDebito.h"

#include "CreditosDebito.h"
#include "GravaLinha.h"
#include "MotivosGravacao.h"
#include "Transacao.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// The key map used as the row filter by every write here; GravaValorDebito adds the declaration to
// it.
QVariantMap chaveDebito(qint64 idDebito)
{
    return {{QStringLiteral("Id_Debito"), idDebito}};
}

// Chooses the text for kind "1" debts by the group's number, then by periodicity, variation and
// debt-of-SCP flag.
QString explicaTipo1(const QString& grupo, const QString& p, const QString& coReceita, int scp)
{
    // Characters five and six of the revenue code, the variation; for "000010" this gives "10". A
    // code shorter than five characters gives an empty string, so this is false.
    const bool var10 = coReceita.mid(4, 2) == QLatin1String("10");
    const QString apuradoNoPeriodo =
        QStringLiteral(" Total do Imposto apurado no período, antes de efetuadas as compensações");
    const QString cslLiquida =
        QStringLiteral(" Total da Contribuição Social Líquida a pagar no período, antes de efetuadas as compensações");
    // The group is compared as a number, so "01" and "1" both reach case 1; a group that is not a
    // number gives 0 and falls to the empty default.
    const int g = grupo.toInt();
    switch (g) {
    case 1:
        // Variation 10 is tested before the plain "A" and "T" branches, so an annual or quarterly
        // code with that variation always gets the postponed text.
        if ((p == "A" || p == "T") && var10)
            return QStringLiteral(" Total do Imposto de Renda Postergado de Período de Apuração Anterior");
        if (p == "A")
            return QStringLiteral(" Saldo do Imposto Líquido a pagar apurado no período, antes de efetuadas as "
                                  "compensações");
        if (p == "T")
            return QStringLiteral(" Total do Imposto Líquido a pagar apurado no período, antes de efetuadas as "
                                  "compensações");
        // A monthly code whose first four digits are 3317 skips this text and falls through to the
        // period total below, as any other periodicity does.
        if (p == "M" && !coReceita.startsWith(QLatin1String("3317")))
            return QStringLiteral(" Total do Imposto apurado mensalmente, antes de efetuadas as compensações");
        return apuradoNoPeriodo;
    case 2:
    case 4:
        return apuradoNoPeriodo;
    case 3:
        return QStringLiteral(" Total do Imposto apurado no período, registrado no Livro de Apuração do IPI");
    // Unlike group 1, a quarterly code without variation 10 falls to the net contribution text,
    // and the monthly branch has no code exception.
    case 5:
        if ((p == "A" || p == "T") && var10)
            return QStringLiteral(" Total da Contribuição Social Postergada de Período de Apuração Anterior");
        if (p == "A")
            return QStringLiteral(" Saldo da Contribuição Social Líquida a pagar apurada no período, antes de "
                                  "efetuadas as compensações");
        if (p == "M")
            return QStringLiteral(" Total da Contribuição Social apurada mensalmente, antes de efetuadas as "
                                  "compensações");
        return cslLiquida;
    case 6:
    case 7:
    case 8:
        return QStringLiteral(" Total da Contribuição no período, antes de efetuadas as compensações");
    case 9:
        return QStringLiteral(" Total da Contribuição no período, antes de efetuadas as compensações e as deduções "
                              "com DARF");
    case 10:
        // A flag of 1 or 2 selects the first text; every other value, including 0, selects the
        // second.
        if (scp == 1 || scp == 2)
            return QStringLiteral(" Total do Imposto e/ou Contribuições da incorporação imobiliária objeto de "
                                  "patrimônio de afetação apurado no período.");
        return QStringLiteral(" Total do Imposto e/ou Contribuições da construtora contratada para construir "
                              "unidades habitacionais no âmbito do PMCMV ou da empresa contratada para construir ou "
                              "reformar creches e pré-escolas, apurado no período.");
    case 11:
    case 12:
        return QStringLiteral(" Total das Retenções no período, antes de efetuadas as compensações");
    case 13:
        return QStringLiteral(" Total da Contribuição Previdenciária apurada no período.");
    // Groups outside 1 to 13, and groups that are not numbers, have no explanation.
    default:
        return {};
    }
}

} // namespace

// Kind "1" goes by the group's number; kind "2" compares the group as text, so only exactly "01"
// or "05" match there, and "1" does not. Every other kind gives an empty string.
QString ExplicaDebito(const QString& tipo, const QString& grupo, const QString& periodicidade,
                      const QString& coReceita, int debitoSCP)
{
    if (tipo == QLatin1String("1"))
        return explicaTipo1(grupo, periodicidade, coReceita, debitoSCP);
    if (tipo == QLatin1String("2") && grupo == QLatin1String("01"))
        return QStringLiteral(" Total do Imposto Líquido a pagar apurado no período, antes de efetuadas as "
                              "compensações");
    if (tipo == QLatin1String("2") && grupo == QLatin1String("05"))
        return QStringLiteral(" Total da Contribuição Social Líquida a pagar no período, antes de efetuadas as "
                              "compensações");
    return {};
}

// The balance or reduction option shows only for monthly debts outside group "06" whose first four
// code digits are not listed, and is enabled only when the declaration is not under
// BalancoSuspensao. The quota balance option shows only for quarterly debts of a declaration
// without a special situation.
OpcoesDebito ConfiguraOpcoesDebito(const RegistroDeclaracao& declaracao, const RegistroDebito& debito)
{
    OpcoesDebito o;
    const QString codigo4 = debito.CoReceita.left(4);
    o.balancoReducaoVisivel = debito.GrupoTributo != QLatin1String("06") && debito.Periodicidade == QLatin1String("M")
        && !QStringList{"0231", "0507", "3225", "3317", "9086"}.contains(codigo4);
    o.balancoReducaoHabilitado = o.balancoReducaoVisivel && !declaracao.BalancoSuspensao;
    // Trimming makes a situation of blanks count as none, the same as "0".
    const QString situacao = declaracao.SituacaoEspecial.trimmed();
    o.saldoQuotasVisivel = (situacao.isEmpty() || situacao == QLatin1String("0"))
        && debito.Periodicidade == QLatin1String("T") && debito.CoReceita.mid(4, 2) != QLatin1String("10")
        && !QStringList{"208902", "208909", "562502", "562509"}.contains(debito.CoReceita);
    return o;
}

// UNION removes duplicate values, and every branch yields the same Id_Debito, so the first count
// is 0 or 1 however many rows the four tables hold. The second count adds one per instalment row
// whose amount, with NULL as 0, is not zero. Two payments and a suspension plus one instalment of
// 500 give 1 + 1 = 2.
int ContaCreditosDebito(const QSqlDatabase& banco, qint64 idDebito)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM (SELECT Id_Debito FROM PAGAMENTO_COM_DARF WHERE Id_Debito = ? "
        "UNION SELECT Id_Debito FROM COMPENSACAO_COM_DARF WHERE Id_Debito = ? "
        "UNION SELECT Id_Debito FROM COMPENSACAO_SEM_DARF WHERE Id_Debito = ? "
        "UNION SELECT Id_Debito FROM SUSPENSAO WHERE Id_Debito = ?) AS Creditos) "
        "+ (SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO WHERE Id_Debito = ? "
        "AND COALESCE(Va_Parcelado_Debito, 0) <> 0)"));
    // The statement has five placeholders, and all are bound, in order, to the same debt.
    for (int i = 0; i < 5; ++i)
        q.addBindValue(idDebito);
    // A failed query or one that returns no row gives 0, the same as a debt without credits.
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

bool ApagaCreditosDebito(const QSqlDatabase& banco, qint64 idDebito, QSqlError* erro)
{
    // The instalment row stays, emptied.
    QSqlError e;
    Transacao t(banco);
    for (TipoCredito tipo : {TipoCredito::Pagamento, TipoCredito::CompensacaoComDarf, TipoCredito::CompensacaoSemDarf,
                             TipoCredito::Suspensao})
        if (e = ExcluiLinha(banco, Definicao(tipo).tabela, chaveDebito(idDebito)); e.isValid())
            return Informa(erro, e);
    e = AlteraLinha(banco, Definicao(TipoCredito::Parcelamento).tabela,
                    {{QStringLiteral("Nu_Processo"), QString()}, {QStringLiteral("Va_Parcelado_Debito"), 0}},
                    chaveDebito(idDebito));
    if (e.isValid())
        return Informa(erro, e);
    QVariantMap zerados;
    // Every credit type's total column is set to 0 in one map, so DEBITO is changed by a single
    // statement.
    for (TipoCredito tipo : TiposCredito())
        zerados.insert(Definicao(tipo).colunaTotal, 0);
    if (e = AlteraLinha(banco, QStringLiteral("DEBITO"), zerados, chaveDebito(idDebito)); e.isValid())
        return Informa(erro, e);
    // When confirmation fails, Informa records FalhaConfirmacao in erro and its result is
    // returned.
    return t.confirma() || Informa(erro, FalhaConfirmacao());
}

bool GravaSaldoQuotas(const QSqlDatabase& banco, qint64 idDebito, bool saldoQuotas, QSqlError* erro)
{
    // Stores the choice as 1 or 0. Success depends only on the statement's error, not on how many
    // rows it changed.
    const QSqlError e = AlteraLinha(banco, QStringLiteral("DEBITO"), {{QStringLiteral("In_saldo_quotas"), saldoQuotas ? 1 : 0}},
                                    chaveDebito(idDebito));
    return !e.isValid() || Informa(erro, e);
}

bool GravaValorDebito(const QSqlDatabase& banco, qint64 idDeclaracao, qint64 idDebito, const QString& coluna,
                      const QVariant& valor, QSqlError* erro)
{
    QVariantMap chave = chaveDebito(idDebito);
    // With the declaration in the key, a debt of another declaration matches no row.
    chave.insert(QStringLiteral("Id_Declaracao"), idDeclaracao);
    int alteradas = 0;
    const QSqlError e = AlteraLinha(banco, QStringLiteral("DEBITO"), {{coluna, valor}}, chave, &alteradas);
    if (e.isValid())
        return Informa(erro, e);
    // Exactly one changed row is success; zero rows report RecusaDebitoAlheio. The column name is
    // used as given.
    return alteradas == 1 || Informa(erro, RecusaDebitoAlheio());
}
