#pragma once
// Deleting declarations chosen by the user.
#include <QSqlDatabase>
#include <QSqlError>

struct EstadoPrograma;

// Deletes the DECLARACAO row; the engine's cascade removes every row that
// hangs from it. When it was the open declaration, nothing stays open.
bool ExcluiDeclaracao(EstadoPrograma& estado, qint64 idDeclaracao, QSqlError* erro = nullptr);
