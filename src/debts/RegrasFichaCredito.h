#pragma once
// What the credit sheets show and prefill: the total caption, the process
// number's layout, the DARF's CPF/CNPJ and revenue code for a new row.
#include "CreditosDebito.h"
#include "Registros.h"

#include <QString>

// "Total Pago do Débito:    1.234,56" and its kin; empty for the instalment.
QString LegendaTotalCredito(TipoCredito tipo, const QString& grupo, bool quota, Moeda total);

// The digits a process number field takes: while browsing by the stored
// number, while typing by the process type (and the sheet).
int DigitosProcesso(TipoCredito folha, const QString& tipoProcesso, const QString& numeroGuardado, bool navegando);
// The input mask of a number of 17, 20, 21, 23 or 24 digits.
QString MascaraProcesso(int digitos);

// Origins of a compensation without DARF that come with a process.
bool OrigemComProcesso(const QString& origem);

struct CPFCNPJDarf {
    QString valor;
    bool habilitado = true;
};
// The CPF/CNPJ of a new payment or deduction row.
CPFCNPJDarf PreparaCPFCNPJCredito(TipoCredito folha, const RegistroDeclaracao& declaracao,
                                  const RegistroDebito& debito);
// Whether the CPF/CNPJ may be typed on a payment of the debt.
bool CPFCNPJPagamentoHabilitado(const RegistroDebito& debito);
// The DARF revenue code of a new row: the debt's for a payment, the fixed
// one of the deduction.
QString CodigoReceitaCredito(TipoCredito folha, const RegistroDebito& debito);

// A DDMMAAAA date year first; empty when it is not complete.
QString DataInvertida(const QString& data);

// Grid expressions: a DDMMAAAA column as "DD/MM/AAAA", a CPF or CNPJ column
// with its mask.
QString ExpressaoData(const QString& coluna);
QString ExpressaoCPFCNPJ(const QString& coluna);
