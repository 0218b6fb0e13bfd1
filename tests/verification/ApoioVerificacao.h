#pragma once
// A June 2016 declaration that verifies clean, rows added to it by column,
// and the ERRO rows read back as one comparable text per pendency.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

// The clean declaration with alteracoes applied to its DECLARACAO row;
// returns the key. It has its representative row.
qint64 InsereDeclaracaoLimpa(const QSqlDatabase& banco, const QVariantMap& alteracoes = {});

// Any row of any table, column by column; returns the new key (rowid for
// tables without a key column). Fails the calling test on an engine error.
qint64 InsereLinhaTeste(const QSqlDatabase& banco, const QString& tabela, const QVariantMap& valores);

// A debt of the declaration: kind, group and code given, the period of the
// declaration's month (monthly periodicity), alteracoes applied last.
qint64 InsereDebitoLimpo(const QSqlDatabase& banco, qint64 idDeclaracao, const QString& tipo,
                         const QString& grupo, const QString& receita, const QVariantMap& alteracoes = {});

// ERRO rows in the list's order as
// "code|folder|sheet|group|revenue code|period|CNPJ or CEI|quota".
QStringList LinhasErro(const QSqlDatabase& banco);
// A column of the current row as text, empty for NULL (the server's driver
// reads a NULL number as "0").
QString TextoDaColuna(const QSqlQuery& q, int coluna);
// The rows of depois that antes does not hold (each row counted).
QStringList Acrescimos(const QStringList& antes, const QStringList& depois);
