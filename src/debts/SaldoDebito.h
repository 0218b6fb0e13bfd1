#pragma once
// The one definition of a debt's linked credits and balance to pay, used by
// the sheets' grids, the demonstratives, the summary and every later reader.
#include "CreditosDebito.h"
#include "Moeda.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <optional>

struct TotaisDebito {
    Moeda debito; // Va_Debito
    // The totals of the six kinds of linked credit.
    Moeda pagamentos;
    Moeda compensacaoComDarf;
    Moeda compensacaoSemDarf;
    Moeda parcelamento;
    Moeda suspensao;
    Moeda deducao;

    // The total of one kind.
    Moeda& credito(TipoCredito tipo);

    Moeda creditosVinculados() const
    {
        return pagamentos + suspensao + parcelamento + compensacaoSemDarf + compensacaoComDarf + deducao;
    }
    // The credits of a previous-quarter debt before its quotas: instalments
    // and deductions do not count.
    Moeda creditosTrimAnterior() const { return pagamentos + suspensao + compensacaoSemDarf + compensacaoComDarf; }
    // Va_Debito less those, 0 when negative: the balance to pay in quotas.
    Moeda saldoEmQuotas() const
    {
        const Moeda d = debito - creditosTrimAnterior();
        return d > Moeda() ? d : Moeda();
    }
    // Va_Debito less the linked credits and, in the previous-quarter summary,
    // the quota credits.
    Moeda diferenca(Moeda creditosQuotas = {}) const { return debito - creditosVinculados() - creditosQuotas; }
    Moeda saldoAPagar(Moeda creditosQuotas = {}) const
    {
        const Moeda d = diferenca(creditosQuotas);
        return d > Moeda() ? d : Moeda();
    }
    // More than one real of credits above the debt.
    bool excedido(Moeda creditosQuotas = {}) const
    {
        return diferenca(creditosQuotas) < Moeda::deDecimosMilesimos(-Moeda::Escala);
    }
};

// The largest amount a demonstrative shows; above it a line shows 0.
Moeda LimiteDemonstrativo();
// A previous-quarter debt's credits before its quotas (D) and its balance in
// quotas (R) as the demonstratives show them: both 0 when D does not fit.
struct SaldoTrimAnterior {
    Moeda creditos;
    Moeda saldo;
};
SaldoTrimAnterior SaldoTrimAnteriorMostrado(const TotaisDebito& totais);

// The totals of a DEBITO row (columns missing from the record read as 0).
// The columns LeTotaisDebito reads from a row.
QStringList ColunasTotaisDebito();
TotaisDebito LeTotaisDebito(const QSqlRecord& linha);
std::optional<TotaisDebito> LeTotaisDebito(const QSqlDatabase& banco, qint64 idDebito);

// Sum over the debt's QUOTA rows of their payments and compensations.
Moeda CreditosQuotas(const QSqlDatabase& banco, qint64 idDebito);
