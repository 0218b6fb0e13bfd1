#pragma once
// Deleting debts: their credits, instalment row and quotas go with them
// through the schema's cascades.
#include <QSqlDatabase>

struct EstadoPrograma;

bool ExcluiDebito(const QSqlDatabase& banco, qint64 idDebito);

// The company was marked inactive: every month debt of the open declaration
// goes, and the 13 group counters drop to 0.
bool ExcluiDebitosPJInativa(EstadoPrograma& estado);
