#pragma once
// The deadline of a month's declaration and the fine for a late delivery,
// as the simulated authority applies them (docs/transmission.md).
#include "Moeda.h"

#include <QDate>
#include <QString>

// The 15th of the second month after the month of reference (AAAAMM).
QDate PrazoEntrega(const QString& mesAno);

// Months or fractions of a month from the day after the deadline to the
// delivery, at most 99.
int MesesAtraso(const QDate& prazo, const QDate& entrega);

struct MultaAtraso {
    int meses = 0;
    int percentual = 0; // 2% a month, at most 20%
    Moeda calculada;    // base × percentage / 100, in cents
    Moeda devida;       // the calculated fine, or the minimum when below it
    bool minima = false;
};

// The fine of a delivery on that day of the month's debts base (cents);
// nothing is due on or before the deadline.
MultaAtraso CalculaMulta(const QDate& prazo, const QDate& entrega, qint64 baseCentavos);
