/*
 * Runs a ConsultaSQL; a failed prepare or exec comes back as an inactive query.
 */
#include "ConsultaSQL.h"

#include "Motor.h"

QSqlQuery ConsultaSQL::executa(const QSqlDatabase& banco) const
{
    QSqlQuery q(banco);
    LeituraSoParaFrente(q);
    if (!q.prepare(texto))
        return q;
    for (const QVariant& v : valores)
        q.addBindValue(v);
    q.exec();
    return q;
}
