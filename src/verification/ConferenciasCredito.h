#pragma once
// What the families of the credits linked to a debt or to a quota share:
// the revenue-code lists, the DARF period window, the DComp number check and
// the amounts of a row.
#include "Moeda.h"
#include "SomaMoeda.h"

#include <QSqlRecord>
#include <QString>

class ExecucaoVerificacao;

enum class ListaCodigos { Estimativa, Deposito, P1, P2, P3, P4, P20 };

// Estimate and deposit lists hold DARF codes, P1 to P20 debt codes.
bool NaLista(ListaCodigos lista, const QString& codigo);
// The DARF codes that pay the debt codes of P1, P2 or P3.
bool DarfDaLista(ListaCodigos lista, const QString& darf);

// A column of a row, trimmed; "" for null.
QString CampoLinha(const QSqlRecord& linha, const QString& coluna);

// The debt's period as AAAAMMDD from its year, month and day fields.
QString PeriodoApuracaoDebito(const QSqlRecord& debito);
// A DARF period (AAAAMMDD) against the window of the debt's period
// (PeriodoApuracaoDebito): "001500" before it,
// "001505" after it (mode 1: "001815", "001805"); "" inside it, or when
// the periodicity or the period gives no window.
QString ConferePeriodoDarf(ExecucaoVerificacao& execucao, const QString& periodoDarf,
                           const QString& periodoDebito, const QString& periodicidade, int modo);

// The DComp number of a type "3" or "4" compensation: "001680", "001740",
// "001710" or "001700" (a wrong contributor-bound digit wins over the
// others); "" for a right number, another type or an empty number.
QString ConfereDComp(const QString& tipo, const QString& numero, const QString& cnpjDeclarante);

Moeda ValorColuna(const QSqlRecord& linha, const QString& coluna);
// Principal + fine + interest of a DARF row, summed wide: a stored amount
// can be any 64-bit value.
SomaMoeda TotalDarf(const QSqlRecord& darf);
