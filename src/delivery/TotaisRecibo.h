#pragma once
// The amounts of the receipt section: by tax group for the month debts
// (REC001), and for groups 01 and 05 of the previous quarter (REC002).
#include "Moeda.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <array>
#include <optional>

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
};

std::optional<TotaisRecibo> CalculaTotaisRecibo(const QSqlDatabase& banco, qint64 idDeclaracao, QSqlError* erro);
