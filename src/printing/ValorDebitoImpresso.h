#pragma once
// The block with the debt's value: its explanation, as the assessed-value
// sheet shows it, and the balance option the debt was declared with.
#include "FolhaDebito.h"

// The "Balanço de redução" or quota-split line of the debt in the printed
// declaration, or empty.
QString TextoSaldoQuotas(const QSqlRecord& debito, const QSqlRecord& declaracao);

void ImprimeValorDebito(FolhaDebito& f);
