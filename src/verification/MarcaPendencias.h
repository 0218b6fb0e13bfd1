#pragma once
// A digest of what the pendency list depends on: the declaration's rows,
// the revenue-code table and the ERRO rows. Equal digests mean the list
// still holds what a verification would find, so it may be shown again
// without running the verification.
#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlError>

// Empty, with the engine's reason in erro, when a table could not be read.
QByteArray MarcaPendencias(const QSqlDatabase& banco, qint64 idDeclaracao, QSqlError* erro = nullptr);
