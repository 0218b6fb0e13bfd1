#pragma once
// A server database made from the delivered database file, so that the
// schema files under data/ stay the one source: each table with its columns
// (kinds mapped to the server's types, the declaration kept in the column's
// comment), keys, relations and indexes, then the delivered rows.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The server's type for a kind the schema declares; empty for an unknown kind.
QString TipoNoServidor(const QString& tipoDeclarado);

// A table of the file, with the columns a copy between the file and the
// server names: the declared ones, then "rowid" when the table has no
// integer key of its own (its rows keep their numbers on both sides).
struct TabelaCopia {
    QString nome;
    QStringList colunas;
};

// The file's tables but the work tables, in the order they were made, each
// before the tables that refer to it.
QVector<TabelaCopia> TabelasCopia(const QSqlDatabase& arquivo, QSqlError& erro);

// Makes on the server (which must hold no table of the schema) the schema of
// the file semente and copies its rows but the work tables', in one transaction; the key
// counters follow the copied keys. tabelaFeita hears each table done (how
// many of how many). The first error, if any.
QSqlError CriaEsquemaServidor(const QSqlDatabase& semente, const QSqlDatabase& servidor,
                              const std::function<void(int, int)>& tabelaFeita = {});
