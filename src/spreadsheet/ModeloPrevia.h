#pragma once
// The preview grid's model: the line number, its state and the file's
// fields, refused lines in red. Read-only; built again for each file.
#include "PreviaPlanilha.h"

#include <QAbstractTableModel>

class ModeloPrevia : public QAbstractTableModel {
public:
    enum Colunas { ColLinha, ColSituacao, ColPrimeiroCampo };

    using QAbstractTableModel::QAbstractTableModel;

    void mostra(const PreviaPlanilha& previa);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    QStringList m_colunas;
    QVector<LinhaPrevia> m_linhas;
};
