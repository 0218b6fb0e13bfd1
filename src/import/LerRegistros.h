#pragma once
// The company, representative and sheet records of an import.
#include "Importacao.h"

void LerR02(Importacao& imp);
void LerR03(Importacao& imp);
void Ler_Registro(Importacao& imp);
