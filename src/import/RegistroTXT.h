#pragma once
// Reading one record of the file with its structural checks.
#include "Importacao.h"

#include <QString>

// 100 when the record type's code is not a valid record code; otherwise
// the sheet's layout becomes the current one and 0.
int Obtem_IndFicha(EstadoImportacao& e, const QString& tipo);

// Skips the record at the reading position.
void LerDummy(Importacao& imp);

// Reads the record at the reading position and checks its characters,
// type, order, length, key and duplicates. The record (at most 1,500
// characters), or empty with ContinuaLeitura cleared when a check failed.
QString Obtem_Registro_TXT(Importacao& imp);
