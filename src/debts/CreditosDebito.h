#pragma once
// The credit rows linked to a debt (or to a quota) and the totals kept from
// them on the debt (or quota) row. Every store and delete recomputes the
// total in the same transaction.
#include "Moeda.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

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

const DefinicaoCredito& Definicao(TipoCredito tipo);

// The debt the rows belong to, or the quota when idQuota is set.
struct DonoCredito {
    qint64 idDebito = 0;
    qint64 idQuota = 0;
    bool ehQuota() const { return idQuota != 0; }
};

// The table and key column of the owner's rows.
QString TabelaCredito(TipoCredito tipo, const DonoCredito& dono);
QString ChaveCredito(const DonoCredito& dono);

// Sums the owner's rows and writes the total; at quota level also the quota's
// linked credits and the debt's Va_Creditos_Vinculados_Quotas. The total, or
// nothing when a write failed.
std::optional<Moeda> AtualizaTotalCredito(const QSqlDatabase& banco, TipoCredito tipo, const DonoCredito& dono);

// Inserts (rowid 0) or updates a row with the given column values, then the
// totals; the row's rowid, or 0 when nothing was stored. Column names are the
// caller's; values are bound.
qint64 GravaCredito(const QSqlDatabase& banco, TipoCredito tipo, const DonoCredito& dono, qint64 rowid,
                    const QVariantMap& valores);
// False when the owner has no such row.
bool ExcluiCredito(const QSqlDatabase& banco, TipoCredito tipo, const DonoCredito& dono, qint64 rowid);
