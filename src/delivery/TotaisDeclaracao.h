#pragma once
// Header fields summed over the declaration's month debts (In_Tipo "1").
#include "Registros.h"
#include "TextoRegistro.h"

#include <QSqlDatabase>

// The sum of Va_Debito as FormataValor14 writes it; 14 zeros without debts.
TextoRegistro TotalDebitoTipo1(const QSqlDatabase& banco, qint64 idDeclaracao);

// "1" when the debts assessed in the declaration's own month and year sum
// to more than 10.000,00, else "0".
TextoRegistro IndDebitoMesAcima10000(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao);
