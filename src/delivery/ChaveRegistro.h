#pragma once
// The key that opens each sheet record: the declaration key (32 places) for
// sheets 01, 02, 03, 10 and 20, the quota key (69) for sheet 30 and the debt
// key (70) for the sheets of a debt's or a quota's credits. Each part must
// already have its width; a part that has not is refused, never cut.
#include "Registros.h"
#include "TextoRegistro.h"

#include <QString>

TextoRegistro Monta_CHAVE_ORX(const QString& nuFicha, const RegistroDeclaracao& declaracao,
                              const RegistroDebito& debito, const RegistroQuota& quota);
