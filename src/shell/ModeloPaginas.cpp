/*
 * Presents rows read by LeituraPorPaginas as a flat Qt table model. Each row is the list of values
 * the lambda copies out of the query, and column count and header names come from the reader's
 * fields. Reloading through carrega is wrapped in a model reset.
 */
#include "ModeloPaginas.h"

#include <QSqlField>

ModeloPaginas::ModeloPaginas(const QString& tabela, const QString& colunas, const QString& chave, QObject* pai)
    : QAbstractTableModel(pai)
    , m_leitura(tabela, colunas, chave, [](const QSqlQuery& q, int colunas) {
        QVariantList valores;
        valores.reserve(colunas);
        for (int i = 0; i < colunas; ++i)
            valores << q.value(i);
        return valores;
    })
{
}

QSqlError ModeloPaginas::carrega(const QSqlDatabase& banco, const ConsultaSQL& consultaChaves)
{
    // The reset brackets the reload and endResetModel runs even when carrega fails, so attached
    // views never keep rows from before the load.
    beginResetModel();
    const QSqlError erro = m_leitura.carrega(banco, consultaChaves);
    endResetModel();
    return erro;
}

int ModeloPaginas::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : m_leitura.linhas();
}

int ModeloPaginas::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : m_leitura.campos().count();
}

QVariant ModeloPaginas::data(const QModelIndex& indice, int papel) const
{
    // Rows past the end and roles other than display or edit give an empty QVariant.
    if (!indice.isValid() || indice.row() >= rowCount() || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return {};
    return m_leitura.linha(indice.row()).value(indice.column());
}

QVariant ModeloPaginas::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao < columnCount())
        return m_leitura.campos().fieldName(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}
