#pragma once
// Which debt the sheets under a tax group work on, and whether a debt or a
// quota belongs to the open declaration. A current debt left over from
// another group or another declaration must never reach a sheet that writes.
#include <QSqlDatabase>
#include <QString>

struct EstadoPrograma;

// The debt is a row of the declaration.
bool DebitoDaDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao, qint64 idDebito);
// The quota is a row of the debt, and the debt one of the declaration.
bool QuotaDaDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao, qint64 idDebito, qint64 idQuota);

// Makes DebitoAtual the debt a click under the group works on: the current
// one while it is still a debt of that kind and group in the open
// declaration, else the group's first debt in the order of the debt query.
// With none, DebitoAtual holds only the kind and the group. A quota of
// another debt stops being current: that debt's first quota takes its place.
// True when a debt is current.
bool EscolheDebitoDoGrupo(EstadoPrograma& estado, const QString& tipo, const QString& grupo);

// Makes the current debt's first quota by number the current quota (none
// when it has no quota), after the current debt changed.
void TornaPrimeiraQuotaCorrente(EstadoPrograma& estado);

// Forgets the current debt and quota (another declaration opens, or none).
void LimpaDebitoCorrente(EstadoPrograma& estado);
