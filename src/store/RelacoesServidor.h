#pragma once
// The relations between the server's tables, kept by triggers that fire
// once per statement instead of foreign keys: a foreign key checks and
// cascades row by row, a trigger call and a query each, and an import of
// 1,000 debts and their 6,000 credit rows spent a third of the server's
// time there. The triggers keep the schema's rules (every relation is ON
// DELETE CASCADE): a row may only name an existing parent, which stays
// locked against deletion until the row's transaction ends; deleting
// parents deletes their rows; a parent's key never changes. A refusal is
// the server's foreign key violation (SQLSTATE 23503).
#include <QString>
#include <QStringList>
#include <QVector>

struct RelacaoServidor {
    QString filha, colunaFilha; // the table whose rows name a parent, and its column
    QString mae, colunaMae;     // the parents' table and key
};

// The statements that make the relations' triggers, once every table named
// exists; names as the server keeps them (lower case, unquoted).
QStringList ComandosRelacoes(const QVector<RelacaoServidor>& relacoes);
