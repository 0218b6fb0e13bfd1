/*
 * Deletes one debt, or every type '1' debt of the open declaration when the company is inactive,
 * each DELETE inside a Transacao that is confirmed only after it succeeds.
 */
#include "ExclusaoDebito.h"

#include "EstadoPrograma.h"
#include "Transacao.h"

#include <QSqlQuery>

bool ExcluiDebito(const QSqlDatabase& banco, qint64 idDebito)
{
    Transacao t(banco);
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("DELETE FROM DEBITO WHERE Id_Debito = ?"));
    q.addBindValue(idDebito);
    return q.exec() && t.confirma();
}

bool ExcluiDebitosPJInativa(EstadoPrograma& estado)
{
    // Not inactive: nothing is deleted and the result is false.
    if (!estado.DeclaracaoAtual.PJInativa)
        return false;
    Transacao t(estado.BancoDados);
    QSqlQuery q(estado.BancoDados);
    q.prepare(QStringLiteral("DELETE FROM DEBITO WHERE Id_Declaracao = ? AND In_Tipo = '1'"));
    q.addBindValue(estado.DeclaracaoAtual.IdDeclaracao);
    if (!q.exec() || !t.confirma())
        return false;
    // Counters are zeroed only after the commit, so a failed delete leaves them unchanged.
    estado.QtdDebitosGrupo.fill(0);
    return true;
}
