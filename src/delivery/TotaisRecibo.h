#pragma once
// The amounts of the receipt section: by tax group for the month debts
// (REC001), and for groups 01 and 05 of the previous quarter (REC002),
// summed while the sheets are written.
#include "Moeda.h"
#include "SaldoDebito.h"

#include <QString>
#include <array>
#include <functional>

struct TotalGrupoRecibo {
    Moeda debito;
    Moeda saldo;        // balances to pay of the debts not paid in quotas
    Moeda saldoQuotas;  // the same for the debts paid in quotas
};

struct TotalTrimAnteriorRecibo {
    Moeda debito;
    Moeda saldo; // after the debt's credits and its quotas' credits
};

struct TotaisRecibo {
    std::array<TotalGrupoRecibo, 13> grupos; // groups 01 to 13
    TotalTrimAnteriorRecibo grupo01, grupo05;

    // Adds one debt of kind tipo ("1" of the month, "2" of the previous
    // quarter) in tax group grupo. creditosQuotas is asked only of the
    // previous-quarter debts that count.
    void soma(const QString& tipo, int grupo, const TotaisDebito& debito, bool saldoEmQuotas,
              const std::function<Moeda()>& creditosQuotas);
};
