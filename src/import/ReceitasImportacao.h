#pragma once
// Revenue-code look-ups of the import's checks, on the run's TRIBUTO copy.
#include "EstadoImportacao.h"

#include <QString>

// TRIBUTO has a code beginning with codigo (4 digits or more).
bool ReceitaExiste(EstadoImportacao& e, const QString& codigo);
// TRIBUTO has a code beginning with the first 4 digits of codigo in the group.
bool ReceitaDoGrupo(EstadoImportacao& e, const QString& codigo, const QString& grupo);
