#pragma once
// A grid's model over a table's rows read a page at a time by their keys
// (LeituraPorPaginas): the cells are the row's columns, the key last.
#include "LeituraPorPaginas.h"

#include <QAbstractTableModel>

class ModeloPaginas : public QAbstractTableModel {
    Q_OBJECT
public:
    // colunas: the columns the grid shows, as in a SELECT; chave: the
    // table's key column.
    ModeloPaginas(const QString& tabela, const QString& colunas, const QString& chave, QObject* pai = nullptr);

    // consultaChaves gives the keys of the rows in the grid's order.
    QSqlError carrega(const QSqlDatabase& banco, const ConsultaSQL& consultaChaves);
    qint64 chave(int linha) const { return m_leitura.chave(linha); }
    // The row of the key, -1 when it is not in the grid.
    int linhaDaChave(qint64 chave) const { return int(m_leitura.chaves().indexOf(chave)); }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    // A row's values, in the order of the columns.
    LeituraPorPaginas<QVariantList> m_leitura;
};
