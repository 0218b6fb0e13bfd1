/*
 * Builds the SELECT statements that lists and sheets are bound to, each a ConsultaSQL whose values
 * fill the '?' marks in order. Vincula binds one of them to a QSqlQueryModel and loads every row.
 * SomaCampos runs its own sum query and reads back a single money value.
 */
#include "CarregaDados.h"

#include <QSqlError>

bool Vincula(QSqlQueryModel& modelo, const QSqlDatabase& banco, const ConsultaSQL& consulta)
{
    QSqlQuery q(banco);
    // A prepare or exec failure returns before setQuery, so the model keeps the query it had
    // before.
    if (!q.prepare(consulta.texto))
        return false;
    for (const QVariant& v : consulta.valores)
        q.addBindValue(v);
    if (!q.exec())
        return false;
    // QSqlQueryModel fetches rows lazily in blocks; pulling them all here makes rowCount complete
    // before any view or loop reads it.
    modelo.setQuery(std::move(q));
    while (modelo.canFetchMore())
        modelo.fetchMore();
    return !modelo.lastError().isValid();
}

ConsultaSQL CarregaTabela(const QString& tabela, const QString& filtro)
{
    const QString nome = tabela.toUpper();
    if (nome == QLatin1String("CB_UF"))
        return {QStringLiteral("SELECT * FROM CB_UF ORDER BY Co_Uf"), {}};
    if (nome == QLatin1String("CB_MOTIVO_SUSPENSAO") || nome == QLatin1String("CB_ORIGEM_CREDITO")
        || nome == QLatin1String("CB_QUALIFICACAO"))
        return {QStringLiteral("SELECT * FROM %1 ORDER BY In_Ordem").arg(nome), {}};
    if (nome == QLatin1String("CB_PAMES")) {
        if (filtro == QLatin1String("NOVA"))
            return {QStringLiteral("SELECT * FROM CB_PAMES WHERE In_Mes <> '00'"), {}};
        return {QStringLiteral("SELECT * FROM CB_PAMES"), {}};
    }
    return {QStringLiteral("SELECT * FROM ") + nome + (filtro.isEmpty() ? QString() : ' ' + filtro), {}};
}

ConsultaSQL CarregaCreditosDebito(const QString& tabela, qint64 idDebito)
{
    return {QStringLiteral("SELECT * FROM %1 WHERE Id_Debito = ?").arg(tabela), {idDebito}};
}

ConsultaSQL CarregaTiposProcesso(const QString& tabela, int variante)
{
    static const char* const condicoes[] = {
        nullptr,
        "In_Tipo <> '0'",
        "In_Tipo NOT IN ('0', '4')",
        "In_Tipo NOT IN ('2', '5')",
        "In_Tipo NOT IN ('0', '2', '4')",
        "In_Tipo NOT IN ('2', '3', '4')",
    };
    QString sql = QStringLiteral("SELECT * FROM ") + tabela;
    // Any variante outside 1..5 (0 included) gets no WHERE and falls through to the ORDER BY
    // below.
    if (variante >= 1 && variante <= 5)
        sql += QStringLiteral(" WHERE ") + QLatin1String(condicoes[variante]);
    // Variants 1, 2 and 4 keep the table's own order.
    if (variante != 1 && variante != 2 && variante != 4)
        sql += QStringLiteral(" ORDER BY In_Ordem");
    return {sql, {}};
}

ConsultaSQL CarregaDadosDeclaracao(const QString& tabela, qint64 idDeclaracao, const QString& periodoInicial,
                                   const QString& periodoFinal)
{
    const QString nome = tabela.toUpper();
    ConsultaSQL c{QStringLiteral("SELECT * FROM %1 WHERE Id_Declaracao = ?").arg(nome), {idDeclaracao}};
    if (nome == QLatin1String("APURACAO_CREDITO_SEM_CUSTO") || nome == QLatin1String("APURACAO_CREDITO_COM_CUSTO")) {
        c.texto += QStringLiteral(" AND CAST(in_seq_mes AS INTEGER) BETWEEN ? AND ? ORDER BY CAST(in_seq_mes AS INTEGER)");
        // Only characters 3-4 (the month) of each DDMM period are bound: "0101" and "3103" give
        // BETWEEN 1 AND 3, and an empty period binds 0.
        c.valores << periodoInicial.mid(2, 2).toInt() << periodoFinal.mid(2, 2).toInt();
    }
    return c;
}

Moeda SomaCampos(const QSqlDatabase& banco, const QString& tabela, const QStringList& colunas, qint64 idDebito,
                 const std::optional<QString>& tipo)
{
    QStringList somas;
    for (const QString& c : colunas)
        somas << QStringLiteral("COALESCE(SUM(%1), 0)").arg(c);
    // Each column is summed on its own and the sums are added, e.g. columns A and B give SELECT
    // COALESCE(SUM(A), 0) + COALESCE(SUM(B), 0); COALESCE turns a debt with no rows into 0 rather
    // than NULL.
    ConsultaSQL c{QStringLiteral("SELECT %1 FROM %2 WHERE Id_Debito = ?").arg(somas.join(QStringLiteral(" + ")), tabela),
                  {idDebito}};
    if (tipo) {
        c.texto += QStringLiteral(" AND In_tipo = ?");
        c.valores << *tipo;
    }
    QSqlQuery q = c.executa(banco);
    // A failed query yields no row, so the result falls back to a default Moeda.
    return q.next() ? Moeda::deColuna(q.value(0)) : Moeda();
}
