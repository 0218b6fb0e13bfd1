#pragma once
// The initial-data record: read in the layout of the file's version, checked,
// and turned into the new declaration row (replacing an existing one when
// the user agrees).
#include "Importacao.h"

#include <QString>

// The R01 line of a file of that version in the current layout.
QString ConverteR01(const QString& linha, int versao);

void LerR01(Importacao& imp);

// What the error list and its printout show of the declaration: R01's
// identification with the company name once R02 was stored; nothing when
// the run never reached an R01.
IdentificacaoImportada IdentificacaoListaErros(Importacao& imp);
