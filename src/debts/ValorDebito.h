#pragma once
// The assessed-value sheets: the explanation under the value, which options
// they show, and the choice of paying the balance in quotas.
#include "Registros.h"

#include <QSqlDatabase>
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

// Removes the debt's credits, empties its instalment and zeroes its six totals.
bool ApagaCreditosDebito(const QSqlDatabase& banco, qint64 idDebito);

bool GravaSaldoQuotas(const QSqlDatabase& banco, qint64 idDebito, bool saldoQuotas);
bool GravaValorDebito(const QSqlDatabase& banco, qint64 idDebito, const QString& coluna, const QVariant& valor);
