#pragma once
// The quotas of a previous-quarter debt paid in the declaration: the header
// of their sheet, the check of a new quota number, and the QUOTA rows'
// writes, which never touch a quota of another debt or declaration.
#include "Registros.h"

#include <QSqlDatabase>
#include <QSqlError>

// The quarter before the declaration month's: its year and "Nº Trimestre"
// (the 4th of the year before in the first quarter).
struct PeriodoQuotas {
    QString ano;
    QString trimestre;
};
PeriodoQuotas TrimestreDasQuotas(const QSqlDatabase& banco, const QString& mofg);

// The message that stops recording the number: 002590 none chosen, 002020
// already recorded for the debt; empty when it may be recorded.
QString CriticaQuota(const QSqlDatabase& banco, qint64 idDebito, const QString& numero);

// Records quota numero of the debt with the debt's group, establishment,
// code and period. The new Id_Quota, or 0 when nothing was stored (also for
// a debt not of the declaration), with the reason in erro.
qint64 GravaQuota(const QSqlDatabase& banco, qint64 idDeclaracao, qint64 idDebito, const QString& numero,
                  QSqlError* erro = nullptr);

// Deletes the quota with its credits and recomputes the debt's credits
// linked through its quotas, in one transaction. False when nothing was
// deleted, with the reason in erro.
bool ExcluiQuota(const QSqlDatabase& banco, qint64 idDeclaracao, qint64 idDebito, qint64 idQuota,
                 QSqlError* erro = nullptr);

