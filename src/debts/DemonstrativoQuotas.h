#pragma once
// The demonstrative of a previous-quarter debt's balance paid in quotas
// (frmDemSalPagQTA): its lines when it opens, and what a new number of
// quotas leads to.
#include "Aviso.h"
#include "SaldoDebito.h"

#include <QSqlDatabase>

struct DemonstrativoQuotas {
    TotaisDebito totais;
    Moeda soma;       // the credits before the quotas (no instalments, no deductions)
    Moeda saldo;      // the balance R to pay in quotas
    Moeda valorQuota; // R divided by the stored number of quotas, 0 with none
    QString quantidade; // Nu_Qtd_Quotas as stored, empty for none
    bool pagamentoSemValor = false;   // "(*) Pagamento"
    bool compensacaoSemValor = false; // "(*) Compensações"
    bool avisoSemValor = false;       // message 002640 follows the frame's text
    Aviso mensagem;                   // the frame's text (mode "VP"); empty code for none
};

DemonstrativoQuotas CalculaDemonstrativoQuotas(const QSqlDatabase& banco, qint64 idDebito);

// A number of quotas typed in the demonstrative.
struct MudancaQuantidade {
    enum class Reacao { Nada, Pergunta, Grava };
    Moeda valorQuota;   // Int(R × 100) ÷ n ÷ 100; 0 for an empty field
    Reacao reacao = Reacao::Nada;
    Aviso aviso;        // 002100 to ask, or 002270 for the frame after storing
};
MudancaQuantidade MudaQuantidadeQuotas(Moeda saldo, const QString& quantidade);

// Stores Nu_Qtd_Quotas of a debt of the declaration (empty: none).
bool GravaQuantidadeQuotas(const QSqlDatabase& banco, qint64 idDeclaracao, qint64 idDebito, const QString& quantidade,
                           QSqlError* erro = nullptr);
