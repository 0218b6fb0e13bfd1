#pragma once
// The key fields of R02, R03 and the sheet records.
#include "Importacao.h"

#include <QString>

// True when every test passed; each failed test writes one error row.
bool Critica_Chave_TXT(Importacao& imp, const QString& registro);
