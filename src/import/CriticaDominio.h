#pragma once
// The per-field domain check of the imported sheet records: which codes,
// dates, identifiers and amounts a field of a record type may hold.
#include "Importacao.h"

#include <QString>

// ficha is the record code ("02", "14"), campo the field's Nu_Ordem_Layout
// and valor the value the field mover passes (raw or trimmed by format).
// Writes an ERRO row per failure and clears ContinuaLeitura; false when the
// field failed.
bool Critica_Dominio(Importacao& imp, const QString& ficha, QStringView valor, int campo);
