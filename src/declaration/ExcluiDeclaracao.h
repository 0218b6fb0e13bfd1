#pragma once
// Deleting declarations: by the user, and at start-up the ones an interrupted
// import or restore left behind.
#include <QSqlDatabase>
#include <QSqlError>

struct EstadoPrograma;

// Deletes the DECLARACAO row; the engine's cascade removes every row that
// hangs from it. When it was the open declaration, nothing stays open.
bool ExcluiDeclaracao(EstadoPrograma& estado, qint64 idDeclaracao, QSqlError* erro = nullptr);

// Deletes the first declaration still being built (In_Operacao 1) and the one
// that the first committing declaration (In_Operacao 2) replaces, then clears
// the committing declaration's marks so that it counts as complete.
bool LimpaOperacoesInterrompidas(const QSqlDatabase& banco);
