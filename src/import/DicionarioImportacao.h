#pragma once
// Reads, once per run, the dictionary rows an import looks up per record:
// the layouts, the sheet and field names of the error rows, the revenue codes.
#include "EstadoImportacao.h"

#include <QSqlDatabase>
#include <QSqlError>

QSqlError CarregaDicionarioImportacao(const QSqlDatabase& banco, EstadoImportacao& e);
