#pragma once
// The key checks of the debt records of the month (R10) and of the previous
// quarter (R20), after their identification passed.
#include "ChaveRegistro.h"

void CriticaChaveR10(ChaveRegistro& chave);
void CriticaChaveR20(ChaveRegistro& chave);
