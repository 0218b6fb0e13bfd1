#include "SaldoDebito.h"

#include <QSqlQuery>

TotaisDebito LeTotaisDebito(const QSqlRecord& linha)
{
    const auto valor = [&linha](const char* coluna) { return Moeda::deColuna(linha.value(QLatin1String(coluna))); };
    TotaisDebito t;
    t.debito = valor("Va_Debito");
    t.pagamentos = valor("Va_Pagamentos_DARF");
    t.compensacaoComDarf = valor("Va_Compensacao_Com_Darf");
    t.compensacaoSemDarf = valor("Va_Compensacao_Sem_Darf");
    t.parcelamento = valor("VA_Parcelamento_Formalizado");
    t.suspensao = valor("Va_Exigibilidade_Suspensa");
    t.deducao = valor("VA_Deducao_com_darf");
    return t;
}

std::optional<TotaisDebito> LeTotaisDebito(const QSqlDatabase& banco, qint64 idDebito)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT * FROM DEBITO WHERE Id_Debito = ?"));
    q.addBindValue(idDebito);
    if (!q.exec() || !q.next())
        return std::nullopt;
    return LeTotaisDebito(q.record());
}

Moeda CreditosQuotas(const QSqlDatabase& banco, qint64 idDebito)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT COALESCE(SUM(Va_Pagamentos_DARF), 0) + COALESCE(SUM(Va_Compensacao_Sem_Darf), 0) "
                             "+ COALESCE(SUM(Va_Compensacao_Com_Darf), 0) FROM QUOTA WHERE Id_Debito = ?"));
    q.addBindValue(idDebito);
    return q.exec() && q.next() ? Moeda::deColuna(q.value(0)) : Moeda();
}
