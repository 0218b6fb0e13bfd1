#pragma once
// A server database made from the delivered database file, so that the
// schema files under data/ stay the one source: each table with its columns
// (kinds mapped to the server's types, the declaration kept in the column's
// comment), keys, relations and indexes, then the delivered rows.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// The server's type for a kind the schema declares; empty for an unknown kind.
QString TipoNoServidor(const QString& tipoDeclarado);

// Makes on the server (which must hold no table of the schema) the schema of
// the file semente and copies all of its rows, in one transaction; the key
// counters follow the copied keys. The first error, if any.
QSqlError CriaEsquemaServidor(const QSqlDatabase& semente, const QSqlDatabase& servidor);
