#pragma once
// Some named columns of one row of a grid's model, read without the whole
// row: a grid's delegates paint (and size) thousands of cells, and a debt's
// whole row is about 45 columns. The columns are found by the model's
// header names, which are the statement's column names.
#include <QSqlRecord>
#include <QStringList>

class QAbstractItemModel;

class ColunasDaGrade {
public:
    ColunasDaGrade(const QAbstractItemModel& modelo, QStringList nomes);

    // The named columns of the row, in the order given; a name the model
    // lacks is left out. Valid until the next call.
    const QSqlRecord& linha(int linha) const;
    // The query changed: the columns' places are looked up again.
    void esquece() { m_campos = QSqlRecord(); }

private:
    const QAbstractItemModel& m_modelo;
    QStringList m_nomes;
    // The fields found, empty until looked up; one record filled for each
    // row, not a copy made for every cell.
    mutable QSqlRecord m_campos;
    mutable QList<int> m_posicoes;
};
