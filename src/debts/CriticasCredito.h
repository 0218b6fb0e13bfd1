#pragma once
// Whole-sheet checks run by Ok on the credit sheets, over the sheet's values.
#include "Aviso.h"
#include "Moeda.h"
#include "Registros.h"

#include <QSqlDatabase>
#include <QString>

struct ContextoCredito {
    QSqlDatabase banco;
    RegistroDeclaracao declaracao;
    RegistroDebito debito;
    bool quota = false;  // the sheet works on a quota of the debt
    bool edicao = true;  // ModoTela "Edicao"
};

// Payment and deduction sheets: a DARF applied to the debt.
struct DarfCredito {
    QString periodo;    // DDMMAAAA as typed
    QString cpfcnpj;    // digits
    QString codigo;     // 4 digits
    QString vencimento; // DDMMAAAA
    QString referencia;
    Moeda principal, multa, juros;
    Moeda valor;        // the part applied to the debt (paid or deducted)
};

struct CompensacaoCredito {
    QString tipoProcesso;
    QString processo;
    Moeda valor;
};

struct SuspensaoCredito {
    Moeda valor;
    QString motivo;     // In_Motivo_Suspensao
    QString processo, vara, municipio, uf;
    bool comDeposito = false;
    QString deposito;   // 16 digits
    QString periodo, cpfcnpj, codigo, vencimento;
    Moeda principal, multa, juros;
};

ResultadoCritica CriticaPagamentoDarf(const ContextoCredito& c, const DarfCredito& p);
ResultadoCritica CriticaDeducaoDarf(const ContextoCredito& c, const DarfCredito& d);
ResultadoCritica CriticaCompensacaoPIM(const ContextoCredito& c, const CompensacaoCredito& cc);
ResultadoCritica CriticaSuspensao(const ContextoCredito& c, const SuspensaoCredito& s);

// The judicial-deposit codes a suspension of a debt of the group accepts;
// empty when any code is accepted.
QStringList CodigosDepositoGrupo(const QString& grupo, const QString& coReceitaDebito);
