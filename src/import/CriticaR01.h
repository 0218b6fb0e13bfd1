#pragma once
// The field checks of the initial-data record.
#include "Importacao.h"

#include <QString>

// A refused period for the Simples Nacional and CPRB options.
bool PeriodoRecusado(const QString& mofg);

// r01 in the current layout; linha as read, whose positions 59 and 60 old
// versions must leave "0". True when no error row was written; each row
// sets ErroGrave, and a failure clears ContinuaLeitura.
bool R01_Critica_DadosIniciais(Importacao& imp, const QString& r01, const QString& linha);
