#pragma once
// The key checks of the records that hang from the current debt: credits of
// a debt of the month (R11-R16), records of a previous-quarter debt and its
// quotas (R21-R32).
#include "ChaveRegistro.h"

void CriticaChaveCreditoDebito(ChaveRegistro& chave);
void CriticaChaveTrimestreAnterior(ChaveRegistro& chave);
