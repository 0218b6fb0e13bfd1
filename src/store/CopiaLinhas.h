#pragma once
// Every row of one table from one connection to another, file to server or
// back: the named columns as the schema spells them, in the order the rows
// went in, many rows per INSERT (a statement per row would cost the server
// a round trip each).
#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>
#include <functional>

// The first error, if any; linhasCopiadas hears the running count.
QSqlError CopiaLinhas(const QSqlDatabase& origem, const QSqlDatabase& destino, const QString& tabela,
                      const QStringList& colunas, const std::function<void(qint64)>& linhasCopiadas = {});
