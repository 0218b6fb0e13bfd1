#pragma once
// The first block of a debt's pages: what identifies the debt and the
// totals of its linked credits and balance.
#include "FolhaDebito.h"

// Starts the debt's first page; the layout of a debt of the month (In_Tipo
// "1") or else of a debt of the previous quarter with its quotas' credits.
void ImprimeResumoDebito(FolhaDebito& f);
