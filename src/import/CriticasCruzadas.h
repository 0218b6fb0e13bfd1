#pragma once
// The cross-field checks of an imported sheet row once all its fields are
// set: fields against each other, the current debt, the declaration and
// TRIBUTO.
#include "ImportaRegistro.h"

// Walks the row's columns Nu_Pri_Cpo_Tabela .. Nu_Ult_Cpo_Tabela in step
// with the layout fields, so each failure's ERRO row names the field stored
// at the failing column; every rule is tested. False when one failed: the
// caller drops the row. A suspension's deposit identification is left
// trimmed in the row.
bool Criticas_Cruzadas(Importacao& imp, const FichaLayout& ficha, LinhaDestino& linha);
