#pragma once
// The header record: its length and position, its 21 field checks and the
// identification it shows.
#include "Importacao.h"

#include <QString>

void LerHeader(Importacao& imp);
// Writes one error row per failing field; also sets ContinuaLeitura.
bool Critica_Header(Importacao& imp, const QString& header);
void MostraDadosHeader(Importacao& imp);
