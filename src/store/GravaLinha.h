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
