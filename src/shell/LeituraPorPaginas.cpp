/*
 * Reads a list's keys with a single statement and builds the statement that reads one page of rows
 * by those keys.
 */
#include "LeituraPorPaginas.h"

#include <QSqlQuery>
#include <QStringList>

namespace PaginasPorChave {

QSqlError LeChaves(const QSqlDatabase& banco, const ConsultaSQL& consulta, QVector<qint64>& chaves)
{
    QSqlQuery q = consulta.executa(banco);
    if (!q.isActive())
        return q.lastError();
    while (q.next())
        chaves.append(q.value(0).toLongLong());
    const QSqlError erro = q.lastError();
    // Finishing the statement before returning leaves no statement open on the connection.
    q.finish();
    return erro;
}

ConsultaSQL ConsultaDaPagina(const QString& tabela, const QString& colunas, const QString& chave,
                             const QVector<qint64>& chaves)
{
    ConsultaSQL c{QStringLiteral("SELECT %1, %2 FROM %3 WHERE ").arg(colunas, chave, tabela), {}};
    if (chaves.isEmpty()) {
        // With no keys, "1 = 0" gives no rows, yet the statement still runs, so its record still
        // names the columns.
        c.texto += QStringLiteral("1 = 0");
        return c;
    }
    QStringList marcas;
    marcas.reserve(chaves.size());
    for (qint64 k : chaves) {
        marcas << QStringLiteral("?");
        c.valores << k;
    }
    // Keys {7, 9} give "SELECT cols, Id FROM T WHERE Id IN (?, ?)" with 7 and 9 bound in that
    // order.
    c.texto += QStringLiteral("%1 IN (%2)").arg(chave, marcas.join(QStringLiteral(", ")));
    return c;
}

} // namespace PaginasPorChave
