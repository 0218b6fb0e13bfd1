/*
 * Gives column-by-number access to a row held as the caller's array of values, and helpers that
 * take column names and values out of a QSqlQuery once per query.
 */
#include "LinhaConsulta.h"

#include <QSqlRecord>

const QVariant& LinhaConsulta::value(int i) const
{
    static const QVariant nulo;
    // Bounds are checked against the column count; out of range yields a shared static null.
    return i >= 0 && i < m_colunas->size() ? m_valores[i] : nulo;
}

const QString& LinhaConsulta::fieldName(int i) const
{
    static const QString nenhuma;
    return i >= 0 && i < m_colunas->size() ? (*m_colunas)[i] : nenhuma;
}

const QVariant& LinhaConsulta::value(QStringView coluna) const
{
    // Searches the names on each call; an unknown name gives -1 and so the null value.
    return value(IndiceColuna(*m_colunas, coluna));
}

QStringList Colunas(const QSqlQuery& q)
{
    const QSqlRecord r = q.record();
    QStringList colunas;
    colunas.reserve(r.count());
    for (int i = 0; i < r.count(); ++i)
        colunas.append(r.fieldName(i));
    return colunas;
}

int IndiceColuna(const QStringList& colunas, QStringView nome)
{
    for (qsizetype i = 0; i < colunas.size(); ++i)
        if (colunas[i].compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void LeValores(const QSqlQuery& q, qsizetype colunas, QVariantList& valores)
{
    // Appends without clearing, so the caller empties valores between rows.
    for (qsizetype i = 0; i < colunas; ++i)
        valores.append(q.value(int(i)));
}
