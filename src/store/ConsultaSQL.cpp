#include "ConsultaSQL.h"

QSqlQuery ConsultaSQL::executa(const QSqlDatabase& banco) const
{
    QSqlQuery q(banco);
    q.setForwardOnly(true);
    if (!q.prepare(texto))
        return q;
    for (const QVariant& v : valores)
        q.addBindValue(v);
    q.exec();
    return q;
}
