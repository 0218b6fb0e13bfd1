#pragma once
// The assessed-value sheets: the explanation under the value, which options
// they show, and the choice of paying the balance in quotas.
#include "Registros.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

QString ExplicaDebito(const QString& tipo, const QString& grupo, const QString& periodicidade,
                      const QString& coReceita, int debitoSCP);

struct OpcoesDebito {
    bool balancoReducaoVisivel = false;
    bool balancoReducaoHabilitado = false;
    bool saldoQuotasVisivel = false;
};
OpcoesDebito ConfiguraOpcoesDebito(const RegistroDeclaracao& declaracao, const RegistroDebito& debito);

// Payments, compensations and suspensions count as one; an instalment with an
// amount as another.
int ContaCreditosDebito(const QSqlDatabase& banco, qint64 idDebito);

// The writes below are false, with the reason in erro, when nothing was
// written.

// Removes the debt's credits, empties its instalment and zeroes its six totals.
bool ApagaCreditosDebito(const QSqlDatabase& banco, qint64 idDebito, QSqlError* erro = nullptr);

bool GravaSaldoQuotas(const QSqlDatabase& banco, qint64 idDebito, bool saldoQuotas, QSqlError* erro = nullptr);
// Writes one column of the debt; nothing is written when the debt is not one
// of the declaration.
bool GravaValorDebito(const QSqlDatabase& banco, qint64 idDeclaracao, qint64 idDebito, const QString& coluna,
                      const QVariant& valor, QSqlError* erro = nullptr);
