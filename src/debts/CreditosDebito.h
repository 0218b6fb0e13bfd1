#pragma once
// The credit rows linked to a debt (or to a quota) and the totals kept from
// them on the debt (or quota) row. Every store and delete recomputes the
// total in the same transaction.
#include "Moeda.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The kinds of credit, numbered as the totals routine knows them.
enum class TipoCredito {
    CompensacaoSemDarf = 1,
    CompensacaoComDarf = 2,
    Parcelamento = 3,
    Suspensao = 4,
    Pagamento = 5,
    Deducao = 7,
};

struct DefinicaoCredito {
    QString tabela;
    QString tabelaQuota;  // empty for the kinds without a quota form
    QString colunaValor;  // amount of each row
    QString colunaTotal;  // total on DEBITO (and QUOTA)
};

// The one place that names each kind's tables and columns.
const DefinicaoCredito& Definicao(TipoCredito tipo);
// The six kinds, each with its total on the debt.
const QList<TipoCredito>& TiposCredito();
// The totals on a QUOTA row, of the kinds a quota takes: summed, they are
// the quota's linked credits.
QStringList ColunasTotalQuota();

// The debt the rows belong to, or the quota when idQuota is set, in the
// open declaration: nothing is written for an owner of another declaration.
struct DonoCredito {
    qint64 idDeclaracao = 0;
    qint64 idDebito = 0;
    qint64 idQuota = 0;
    bool ehQuota() const { return idQuota != 0; }
};

// The table and key column of the owner's rows.
QString TabelaCredito(TipoCredito tipo, const DonoCredito& dono);
QString ChaveCredito(const DonoCredito& dono);

// The debt's Va_Creditos_Vinculados_Quotas from its quotas' linked credits
// (after a quota's credits changed or a quota went away).
QSqlError AtualizaCreditosQuotas(const QSqlDatabase& banco, qint64 idDebito);

// Sums the owner's rows and writes the total; at quota level also the quota's
// linked credits and the debt's Va_Creditos_Vinculados_Quotas. The total, or
// nothing when a write failed or the owner is not the declaration's, with the
// reason in erro.
std::optional<Moeda> AtualizaTotalCredito(const QSqlDatabase& banco, TipoCredito tipo, const DonoCredito& dono,
                                          QSqlError* erro = nullptr);

// Inserts (rowid 0) or updates a row with the given column values, then the
// totals; the row's rowid, or 0 when nothing was stored (also for an owner
// that is not the declaration's), with the reason in erro.
qint64 GravaCredito(const QSqlDatabase& banco, TipoCredito tipo, const DonoCredito& dono, qint64 rowid,
                    const QVariantMap& valores, QSqlError* erro = nullptr);
// False when nothing was deleted (also when the owner has no such row), with
// the reason in erro.
bool ExcluiCredito(const QSqlDatabase& banco, TipoCredito tipo, const DonoCredito& dono, qint64 rowid,
                   QSqlError* erro = nullptr);
