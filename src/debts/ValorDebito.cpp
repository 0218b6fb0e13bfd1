#include "ValorDebito.h"

#include "Transacao.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

bool executa(const QSqlDatabase& banco, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(banco);
    if (!q.prepare(sql))
        return false;
    for (const QVariant& v : valores)
        q.addBindValue(v);
    return q.exec();
}

QString explicaTipo1(const QString& grupo, const QString& p, const QString& coReceita, int scp)
{
    const bool var10 = coReceita.mid(4, 2) == QLatin1String("10");
    const QString apuradoNoPeriodo =
        QStringLiteral(" Total do Imposto apurado no período, antes de efetuadas as compensações");
    const QString cslLiquida =
        QStringLiteral(" Total da Contribuição Social Líquida a pagar no período, antes de efetuadas as compensações");
    const int g = grupo.toInt();
    switch (g) {
    case 1:
        if ((p == "A" || p == "T") && var10)
            return QStringLiteral(" Total do Imposto de Renda Postergado de Período de Apuração Anterior");
        if (p == "A")
            return QStringLiteral(" Saldo do Imposto Líquido a pagar apurado no período, antes de efetuadas as "
                                  "compensações");
        if (p == "T")
            return QStringLiteral(" Total do Imposto Líquido a pagar apurado no período, antes de efetuadas as "
                                  "compensações");
        if (p == "M" && !coReceita.startsWith(QLatin1String("3317")))
            return QStringLiteral(" Total do Imposto apurado mensalmente, antes de efetuadas as compensações");
        return apuradoNoPeriodo;
    case 2:
    case 4:
        return apuradoNoPeriodo;
    case 3:
        return QStringLiteral(" Total do Imposto apurado no período, registrado no Livro de Apuração do IPI");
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
    default:
        return {};
    }
}

} // namespace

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

OpcoesDebito ConfiguraOpcoesDebito(const RegistroDeclaracao& declaracao, const RegistroDebito& debito)
{
    OpcoesDebito o;
    const QString codigo4 = debito.CoReceita.left(4);
    o.balancoReducaoVisivel = debito.GrupoTributo != QLatin1String("06") && debito.Periodicidade == QLatin1String("M")
        && !QStringList{"0231", "0507", "3225", "3317", "9086"}.contains(codigo4);
    o.balancoReducaoHabilitado = o.balancoReducaoVisivel && !declaracao.BalancoSuspensao;
    const QString situacao = declaracao.SituacaoEspecial.trimmed();
    o.saldoQuotasVisivel = (situacao.isEmpty() || situacao == QLatin1String("0"))
        && debito.Periodicidade == QLatin1String("T") && debito.CoReceita.mid(4, 2) != QLatin1String("10")
        && !QStringList{"208902", "208909", "562502", "562509"}.contains(debito.CoReceita);
    return o;
}

int ContaCreditosDebito(const QSqlDatabase& banco, qint64 idDebito)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM (SELECT Id_Debito FROM PAGAMENTO_COM_DARF WHERE Id_Debito = ? "
        "UNION SELECT Id_Debito FROM COMPENSACAO_COM_DARF WHERE Id_Debito = ? "
        "UNION SELECT Id_Debito FROM COMPENSACAO_SEM_DARF WHERE Id_Debito = ? "
        "UNION SELECT Id_Debito FROM SUSPENSAO WHERE Id_Debito = ?)) "
        "+ (SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO WHERE Id_Debito = ? "
        "AND COALESCE(Va_Parcelado_Debito, 0) <> 0)"));
    for (int i = 0; i < 5; ++i)
        q.addBindValue(idDebito);
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

bool ApagaCreditosDebito(const QSqlDatabase& banco, qint64 idDebito)
{
    Transacao t(banco);
    for (const char* tabela : {"PAGAMENTO_COM_DARF", "COMPENSACAO_COM_DARF", "COMPENSACAO_SEM_DARF", "SUSPENSAO"})
        if (!executa(banco, QStringLiteral("DELETE FROM %1 WHERE Id_Debito = ?").arg(QLatin1String(tabela)), {idDebito}))
            return false;
    return executa(banco,
                   QStringLiteral("UPDATE PARCELAMENTO_FORMALIZADO SET Nu_Processo = '', Va_Parcelado_Debito = 0 "
                                  "WHERE Id_Debito = ?"),
                   {idDebito})
        && executa(banco,
                   QStringLiteral("UPDATE DEBITO SET Va_Pagamentos_DARF = 0, Va_Compensacao_Com_Darf = 0, "
                                  "Va_Compensacao_Sem_Darf = 0, VA_Parcelamento_Formalizado = 0, "
                                  "Va_Exigibilidade_Suspensa = 0, VA_Deducao_com_darf = 0 WHERE Id_Debito = ?"),
                   {idDebito})
        && t.confirma();
}

bool GravaSaldoQuotas(const QSqlDatabase& banco, qint64 idDebito, bool saldoQuotas)
{
    return GravaValorDebito(banco, idDebito, QStringLiteral("In_saldo_quotas"), saldoQuotas ? 1 : 0);
}

bool GravaValorDebito(const QSqlDatabase& banco, qint64 idDebito, const QString& coluna, const QVariant& valor)
{
    if (banco.record(QStringLiteral("DEBITO")).indexOf(coluna) < 0)
        return false;
    return executa(banco, QStringLiteral("UPDATE DEBITO SET \"%1\" = ? WHERE Id_Debito = ?").arg(coluna),
                   {valor, idDebito});
}
