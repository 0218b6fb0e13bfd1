#include "CreditosDebito.h"

#include "Transacao.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

bool executa(QSqlQuery& q, const QVariantList& valores)
{
    for (const QVariant& v : valores)
        q.addBindValue(v);
    return q.exec();
}

bool atualiza(const QSqlDatabase& banco, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(banco);
    return q.prepare(sql) && executa(q, valores);
}

std::optional<Moeda> escreveTotal(const QSqlDatabase& banco, TipoCredito tipo, const DonoCredito& dono)
{
    const DefinicaoCredito& d = Definicao(tipo);
    QSqlQuery soma(banco);
    soma.prepare(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE %3 = ?")
                     .arg(d.colunaValor, TabelaCredito(tipo, dono), ChaveCredito(dono)));
    if (!executa(soma, {dono.ehQuota() ? dono.idQuota : dono.idDebito}) || !soma.next())
        return std::nullopt;
    const Moeda total = Moeda::deColuna(soma.value(0));
    if (!dono.ehQuota()) {
        if (!atualiza(banco, QStringLiteral("UPDATE DEBITO SET %1 = ? WHERE Id_Debito = ?").arg(d.colunaTotal),
                      {total.paraColuna(), dono.idDebito}))
            return std::nullopt;
        return total;
    }
    const bool ok =
        atualiza(banco, QStringLiteral("UPDATE QUOTA SET %1 = ? WHERE Id_Quota = ?").arg(d.colunaTotal),
                 {total.paraColuna(), dono.idQuota})
        && atualiza(banco,
                    QStringLiteral("UPDATE QUOTA SET Va_Credito_Vinculados = COALESCE(Va_Pagamentos_DARF, 0) "
                                   "+ COALESCE(Va_Compensacao_Com_Darf, 0) + COALESCE(Va_Compensacao_Sem_Darf, 0) "
                                   "WHERE Id_Quota = ?"),
                    {dono.idQuota})
        && atualiza(banco,
                    QStringLiteral("UPDATE DEBITO SET Va_Creditos_Vinculados_Quotas = (SELECT "
                                   "COALESCE(SUM(Va_Credito_Vinculados), 0) FROM QUOTA WHERE QUOTA.Id_Debito = "
                                   "DEBITO.Id_Debito) WHERE Id_Debito = (SELECT Id_Debito FROM QUOTA WHERE Id_Quota = ?)"),
                    {dono.idQuota});
    return ok ? std::optional<Moeda>(total) : std::nullopt;
}

bool colunasDaTabela(const QSqlDatabase& banco, const QString& tabela, const QStringList& colunas)
{
    const QSqlRecord r = banco.record(tabela);
    for (const QString& c : colunas)
        if (r.indexOf(c) < 0)
            return false;
    return true;
}

} // namespace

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
        break;
    }
    return deducao;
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

std::optional<Moeda> AtualizaTotalCredito(const QSqlDatabase& banco, TipoCredito tipo, const DonoCredito& dono)
{
    Transacao t(banco);
    const auto total = escreveTotal(banco, tipo, dono);
    return total && t.confirma() ? total : std::nullopt;
}

qint64 GravaCredito(const QSqlDatabase& banco, TipoCredito tipo, const DonoCredito& dono, qint64 rowid,
                    const QVariantMap& valores)
{
    const QString tabela = TabelaCredito(tipo, dono);
    QVariantMap linha = valores;
    linha.insert(ChaveCredito(dono), dono.ehQuota() ? dono.idQuota : dono.idDebito);
    if (tabela.isEmpty() || !colunasDaTabela(banco, tabela, linha.keys()))
        return 0;

    Transacao t(banco);
    QSqlQuery q(banco);
    QStringList colunas = linha.keys();
    if (rowid == 0) {
        QStringList marcas;
        for (qsizetype i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(", "), marcas.join(", ")));
    } else {
        QStringList atribuicoes;
        for (const QString& c : colunas)
            atribuicoes << c + QStringLiteral(" = ?");
        q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ? AND %3 = ?")
                      .arg(tabela, atribuicoes.join(", "), ChaveCredito(dono)));
    }
    QVariantList v = linha.values();
    if (rowid != 0)
        v << rowid << linha.value(ChaveCredito(dono));
    if (!executa(q, v) || q.numRowsAffected() != 1)
        return 0;
    const qint64 gravado = rowid != 0 ? rowid : q.lastInsertId().toLongLong();
    if (!escreveTotal(banco, tipo, dono) || !t.confirma())
        return 0;
    return gravado;
}

bool ExcluiCredito(const QSqlDatabase& banco, TipoCredito tipo, const DonoCredito& dono, qint64 rowid)
{
    const QString tabela = TabelaCredito(tipo, dono);
    if (tabela.isEmpty())
        return false;
    Transacao t(banco);
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ? AND %2 = ?").arg(tabela, ChaveCredito(dono)));
    return executa(q, {rowid, dono.ehQuota() ? dono.idQuota : dono.idDebito}) && q.numRowsAffected() == 1
        && escreveTotal(banco, tipo, dono) && t.confirma();
}
