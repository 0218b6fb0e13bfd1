#pragma once
// The summary of the declaration's debts by tax group, in two modes: debts of
// the month (1) and debts of the previous quarter (2).
#include "Moeda.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <array>

struct LinhaResumo {
    QString grupo;       // "01".."13"
    QString nome;        // the group's short name
    Moeda debitos;
    Moeda creditos;
    Moeda saldo;         // mode 1: balances not in quotas; mode 2: quota credits
    Moeda saldoQuotas;   // mode 1: balances in quotas; mode 2: balances after quota credits
    bool marcado = false; // a debt of the group is over-credited ("*")
};

struct Resumo {
    std::array<LinhaResumo, 13> linhas;
    Moeda totalDebitos, totalCreditos, totalSaldo, totalSaldoQuotas;

    bool algumMarcado() const;
    static bool temSaldoQuotas(const QString& grupo) { return grupo == "01" || grupo == "05"; }
};

Resumo CalculaResumo(const QSqlDatabase& banco, qint64 idDeclaracao, int modo);

// Rewrites the 13 WRESUMO rows (the window's summary); false, with the
// reason in erro, when nothing was written.
bool GravaWResumo(const QSqlDatabase& banco, const Resumo& resumo, QSqlError* erro = nullptr);
