#pragma once
// The debts of the declaration chosen for printing, as the choice window
// lists them: group, code, kind, period, assessed value and linked credits.
#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QVector>

class ModeloDebitosImpressao : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { ColGrupo, ColReceita, ColTipo, ColPeriodo, ColDebito, ColCreditos, QtdColunas };

    using QAbstractTableModel::QAbstractTableModel;

    // The declaration's debts in the order of the standard query.
    QSqlError carrega(const QSqlDatabase& banco, qint64 idDeclaracao);
    void esvazia();
    qint64 idDaLinha(int linha) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QVector<QSqlRecord> m_linhas;
};
