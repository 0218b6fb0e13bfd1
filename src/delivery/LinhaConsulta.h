#pragma once
// Rows of a query held by column number, so that a walk over many rows
// reads each value once and finds each column by name once per query, not
// once per row (QSqlRecord finds names by comparing every field).
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

// One row: a view of values held by the caller.
class LinhaConsulta {
public:
    LinhaConsulta(const QStringList& colunas, const QVariant* valores) : m_colunas(&colunas), m_valores(valores) {}

    const QStringList& colunas() const { return *m_colunas; }
    // A null value for a column that the row does not have.
    const QVariant& value(int i) const;
    // For a column read now and then; a walk finds its columns once.
    const QVariant& value(QStringView coluna) const;
    const QString& fieldName(int i) const;

private:
    const QStringList* m_colunas;
    const QVariant* m_valores;
};

// The column names of q's rows.
QStringList Colunas(const QSqlQuery& q);
// The number of the column named nome, in any case as QSqlRecord finds it;
// -1 when there is none.
int IndiceColuna(const QStringList& colunas, QStringView nome);
// Appends q's current row to valores, one value per column.
void LeValores(const QSqlQuery& q, qsizetype colunas, QVariantList& valores);
