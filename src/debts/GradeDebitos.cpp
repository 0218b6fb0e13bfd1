/*
 * Builds the SQL for a group's month-debt grid. One private builder wraps any column list in the
 * same filter (declaration, group, In_Tipo '1') and the same order. As a result, Chaves and Linhas
 * list the same debts in the same order, and the n-th key belongs to the n-th row.
 */
#include "GradeDebitos.h"

#include "SaldoDebito.h"

namespace GradeDebitos {

namespace {

ConsultaSQL sobreDebitos(const QString& colunas, qint64 idDeclaracao, const QString& grupo)
{
    // Rows are ordered by establishment, then incorporation, code, month and day.
    return {QStringLiteral("SELECT %1 FROM DEBITO WHERE Id_Declaracao = ? AND In_Grupo_Tributo = ? AND In_Tipo = '1' "
                           "ORDER BY Nu_CNPJ_Estabelecimento, Nu_CNPJ_Incorporacao, Co_Receita, "
                           "In_Mes_Apuracao, In_Dia_Apuracao")
                .arg(colunas),
            {idDeclaracao, grupo}};
}

} // namespace

// The identification column and its separating comma are prepended only when identificacao is not
// empty; the total columns of ColunasTotaisDebito close the list.
QString Colunas(const QString& identificacao)
{
    // The identification column is masked by its delegate.
    return (identificacao.isEmpty() ? QString() : identificacao + QStringLiteral(", "))
        + QStringLiteral("substr(Co_Receita, 1, 4) || '-' || substr(Co_Receita, 5, 2) AS \"Código Receita\", "
                         "No_PA AS \"Período Apuração\", Va_Debito AS \"Débitos Apurados\", "
                         "0 AS \"Créditos Vinculados\", 0 AS \"Saldo a Pagar\", Id_Debito, "
                         "In_Grupo_Tributo, Nu_CNPJ_Estabelecimento, Nu_CNPJ_Incorporacao, ")
        + ColunasTotaisDebito().join(QStringLiteral(", "));
}

ConsultaSQL Chaves(qint64 idDeclaracao, const QString& grupo)
{
    return sobreDebitos(QStringLiteral("Id_Debito"), idDeclaracao, grupo);
}

ConsultaSQL Linhas(const QString& identificacao, qint64 idDeclaracao, const QString& grupo)
{
    return sobreDebitos(Colunas(identificacao), idDeclaracao, grupo);
}

} // namespace GradeDebitos
