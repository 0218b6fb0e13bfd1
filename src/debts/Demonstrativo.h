#pragma once
// The demonstrative of one debt's balance to pay, computed when it opens.
#include "Aviso.h"
#include "Registros.h"
#include "SaldoDebito.h"

#include <QSqlDatabase>

struct Demonstrativo {
    TotaisDebito totais;
    Moeda soma;  // all six linked credits; 0 when above 999.999.999.999,99
    Moeda saldo; // 0 when not positive or when the sum does not fit
    QString legendaSaldo;
    bool pagamentoSemValor = false;   // "(*) Pagamento"
    bool compensacaoSemValor = false; // "(*) Compensações"
    bool avisoSemValor = false;       // message 002640 follows the message
    Aviso mensagem;                   // shown below the lines (mode "VP")
};

// cide: the variant with a deduction line, whose balance caption never
// speaks of quotas.
Demonstrativo CalculaDemonstrativo(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao,
                                   const RegistroDebito& debito, bool cide);

// The demonstratives of a previous-quarter debt (frmDemSaldoDebitoTA and
// frmDemSaldoPagarDebitoTA); each line 0 when it does not fit.
struct DemonstrativoTrimAnterior {
    TotaisDebito totais;
    SaldoTrimAnterior debito; // D and R
    QString quantidadeQuotas; // Nu_Qtd_Quotas as stored
    Moeda pagamentoQuotas;
    Moeda compensacaoQuotas;
    Moeda somaQuotas;     // Q
    Moeda saldoDebito;    // R less Q, 0 when not positive
    Moeda saldoAPagar;    // the balance less the instalment, 0 when not positive
    bool pagamentoSemValor = false;        // "(*) Pagamento com DARF"
    bool compensacaoSemValor = false;      // "(*) Compensação de Pagamento Indevido ou a Maior"
    bool avisoSemValor = false;            // message 002640 in the frame
    bool pagamentoQuotaSemValor = false;   // "(*) Pagamento" of the quotas
    bool compensacaoQuotaSemValor = false; // "(*) Compensações" of the quotas
};

DemonstrativoTrimAnterior CalculaDemonstrativoTrimAnterior(const QSqlDatabase& banco, qint64 idDebito);
