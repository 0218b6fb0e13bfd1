#pragma once
// Header fields summed over the declaration's month debts (In_Tipo "1"),
// and all that the header and the receipt sum, gathered while the sheets
// are written.
#include "Moeda.h"
#include "Registros.h"
#include "TextoRegistro.h"
#include "TotaisRecibo.h"

struct DebitosMes {
    Moeda total; // Va_Debito of every month debt
    Moeda doMes; // of those assessed in the declaration's own month and year

    // Adds one debt of any kind: only month debts count.
    void soma(const RegistroDebito& debito, Moeda valor, const RegistroDeclaracao& declaracao);
};

struct TotaisEntrega {
    DebitosMes mes;
    TotaisRecibo recibo;
};

// The sum of Va_Debito as FormataValor14 writes it; 14 zeros without debts.
TextoRegistro TotalDebitoTipo1(const DebitosMes& debitos);

// "1" when the debts assessed in the declaration's own month and year sum
// to more than 10.000,00, else "0".
TextoRegistro IndDebitoMesAcima10000(const DebitosMes& debitos);
