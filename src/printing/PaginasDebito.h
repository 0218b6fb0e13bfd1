#pragma once
// The pages of one debt in a declaration printout: its summary, its value and
// balance, and the blocks of its linked credits (and of its quotas' credits).
#include "DocumentoDeclaracao.h"

// Prints the debt from a new page: as a debt of the month when its In_Tipo is
// "1", else as a debt of the previous quarter with its quotas.
void ImprimeDebito(DocumentoDeclaracao& doc, const QSqlRecord& debito);
