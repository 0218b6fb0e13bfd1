#pragma once
// Changing statements, and what happens when the engine
// refuses one.
#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>

class Mensageiro;

// Runs one statement with its bound values; on failure the engine's error
// goes to erro. chave receives the key of an inserted row.
bool ExecutaComando(const QSqlDatabase& banco, const QString& sql, const QVariantList& valores,
                    QSqlError* erro = nullptr, QVariant* chave = nullptr);

// Shows the failure through TrataErro; true when the user asked to retry.
bool RepeteAposErro(Mensageiro& mensagens, const QSqlError& erro);
