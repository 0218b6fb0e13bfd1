/*
 * Checks by query whether a debt or a quota belongs to the open declaration, and keeps the current
 * debt and quota of EstadoPrograma in step with the group a sheet works under.
 * EscolheDebitoDoGrupo first tries the current debt, then falls back to the group's first debt,
 * and reloads whichever row it picks. It then replaces the current quota when that quota belongs
 * to a different debt. Both the quota and the debt records are cleared before anything is loaded,
 * so a query that finds nothing leaves them empty rather than stale.
 */
#include "DebitoCorrente.h"

#include "EstadoPrograma.h"
#include "SQL.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// True only when the statement runs and returns at least one row, so a failed exec counts as
// absent. Values bind in list order to the ? placeholders.
bool existe(const QSqlDatabase& banco, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(banco);
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    return q.exec() && q.next();
}

} // namespace

bool DebitoDaDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao, qint64 idDebito)
{
    // A zero id stands for no row, so the query is skipped and the answer is false.
    return idDeclaracao != 0 && idDebito != 0
        && existe(banco, QStringLiteral("SELECT 1 FROM DEBITO WHERE Id_Debito = ? AND Id_Declaracao = ?"),
                  {idDebito, idDeclaracao});
}

bool QuotaDaDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao, qint64 idDebito, qint64 idQuota)
{
    // The join checks the quota against its debt and the debt against the declaration, so a real
    // quota paired with a debt of another declaration fails.
    return idDeclaracao != 0 && idDebito != 0 && idQuota != 0
        && existe(banco,
                  QStringLiteral("SELECT 1 FROM QUOTA INNER JOIN DEBITO ON QUOTA.Id_Debito = DEBITO.Id_Debito "
                                 "WHERE QUOTA.Id_Quota = ? AND QUOTA.Id_Debito = ? AND DEBITO.Id_Declaracao = ?"),
                  {idQuota, idDebito, idDeclaracao});
}

bool EscolheDebitoDoGrupo(EstadoPrograma& estado, const QString& tipo, const QString& grupo)
{
    RegistroDebito& debito = estado.DebitoAtual;
    // The current debt counts only when both the group and the kind match. For example, a current
    // debt of group A gives 0 when group B is asked for, and the group's first debt is read
    // instead.
    const qint64 corrente = debito.GrupoTributo == grupo && debito.Tipo == tipo ? debito.IdDebito : 0;
    const auto le = [&](qint64 idDebito) {
        QSqlQuery q = MontaSQLDebitoDoGrupo(estado.DeclaracaoAtual.IdDeclaracao, tipo, grupo, idDebito)
                          .executa(estado.BancoDados);
        return q.next() ? q.record() : QSqlRecord();
    };
    QSqlRecord escolhido = corrente != 0 ? le(corrente) : QSqlRecord();
    // When nothing matched, or the current debt is no longer found for the open declaration, the
    // read is repeated with 0.
    if (escolhido.isEmpty())
        escolhido = le(0);
    // Cleared first so that no field of the previous debt survives; with no row found, only the
    // kind and the group are set back.
    LimpaDebito(debito);
    if (escolhido.isEmpty()) {
        debito.Tipo = tipo;
        debito.GrupoTributo = grupo;
    } else {
        // Read again: the row may have changed since it became current.
        CarregaDebito(debito, escolhido);
    }
    // The quota stays only when it already belongs to the chosen debt. With no debt, the call
    // below just clears it.
    if (debito.IdDebito == 0 || estado.QuotaAtual.IdDebito != debito.IdDebito)
        TornaPrimeiraQuotaCorrente(estado);
    return debito.IdDebito != 0;
}

void TornaPrimeiraQuotaCorrente(EstadoPrograma& estado)
{
    // Cleared first, so a debt without quotas, or a failed query, leaves no quota current.
    LimpaQuota(estado.QuotaAtual);
    if (estado.DebitoAtual.IdDebito == 0)
        return;
    QSqlQuery q(estado.BancoDados);
    q.prepare(QStringLiteral("SELECT * FROM QUOTA WHERE Id_Debito = ? ORDER BY Nu_Quota LIMIT 1"));
    q.addBindValue(estado.DebitoAtual.IdDebito);
    if (q.exec() && q.next())
        CarregaQuota(estado.QuotaAtual, q.record());
}

void LimpaDebitoCorrente(EstadoPrograma& estado)
{
    // A quota belongs to its debt, so it cannot stay current once the debt is forgotten.
    LimpaDebito(estado.DebitoAtual);
    LimpaQuota(estado.QuotaAtual);
}
