#pragma once
// The one way rows are written: table and column names are checked against
// the database's own schema and quoted, every value is bound, and the result
// is the statement's error (invalid when the statement ran).
#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>
#include <QVariantMap>

// chaveNova receives the key of the inserted row.
QSqlError InsereLinha(const QSqlDatabase& banco, const QString& tabela, const QVariantMap& valores,
                      QVariant* chaveNova = nullptr);
// chave maps columns to the values that select the rows (a NULL value selects
// NULL); "rowid" selects by the engine's row number, for tables without a key
// column. An empty chave is refused rather than changing the whole table.
// linhas receives the number of rows changed.
QSqlError AlteraLinha(const QSqlDatabase& banco, const QString& tabela, const QVariantMap& valores,
                      const QVariantMap& chave, int* linhas = nullptr);
QSqlError ExcluiLinha(const QSqlDatabase& banco, const QString& tabela, const QVariantMap& chave,
                      int* linhas = nullptr);

// While it lives, the writes on its connection read each table's schema once
// and keep their statements prepared: for a long run of writes in which no
// table is created or altered (an import). One inside another adds nothing.
class LoteEscrita {
public:
    explicit LoteEscrita(const QSqlDatabase& banco);
    ~LoteEscrita();
    LoteEscrita(const LoteEscrita&) = delete;
    LoteEscrita& operator=(const LoteEscrita&) = delete;

private:
    QString m_conexao; // empty when an outer one holds the connection
};
