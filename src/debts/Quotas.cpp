/*
 * Handles the QUOTA rows tied to a debt of the declaration. It names the quarter before the
 * declaration month's, checks a quota number before it is recorded, inserts a quota copying its
 * debt's identifying columns, and deletes one inside a Transacao. Both writes first check that the
 * debt or quota belongs to the declaration. They report any refusal or database error through
 * Informa and return 0 or false.
 */
#include "Quotas.h"

#include "CreditosDebito.h"
#include "DebitoCorrente.h"
#include "GravaLinha.h"
#include "MotivosGravacao.h"
#include "RetornaDados.h"
#include "Transacao.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// These are read from DEBITO and inserted into QUOTA under the same names, so each must exist in
// both tables.
const QStringList ColunasCopiadas = {"In_Grupo_Tributo", "Nu_CNPJ_Estabelecimento", "Co_Receita", "In_Ano_Apuracao",
                                     "In_Mes_Apuracao",  "In_Dia_Apuracao",         "In_Periodicidade"};

} // namespace

PeriodoQuotas TrimestreDasQuotas(const QSqlDatabase& banco, const QString& mofg)
{
    // For example, Mofg "201905" with the month in quarter 2 gives "2019" and "1º Trimestre". A
    // month in quarter 1 gives the previous year and "4º Trimestre".
    const int trimestre = RetornaTrimestre(banco, mofg.mid(4, 2)).toInt();
    const int ano = mofg.left(4).toInt();
    if (trimestre <= 1)
        return {QString::number(ano - 1), QStringLiteral("4º Trimestre")};
    return {QString::number(ano), QString::number(trimestre - 1) + QStringLiteral("º Trimestre")};
}

QString CriticaQuota(const QSqlDatabase& banco, qint64 idDebito, const QString& numero)
{
    // 002590 when no number is given; 002020 when the debt already has a quota with this number.
    if (numero.isEmpty())
        return QStringLiteral("002590");
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT 1 FROM QUOTA WHERE Id_Debito = ? AND Nu_Quota = ?"));
    q.addBindValue(idDebito);
    q.addBindValue(numero);
    if (q.exec() && q.next())
        return QStringLiteral("002020");
    return {};
}

qint64 GravaQuota(const QSqlDatabase& banco, qint64 idDeclaracao, qint64 idDebito, const QString& numero,
                  QSqlError* erro)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT %1 FROM DEBITO WHERE Id_Debito = ? AND Id_Declaracao = ?")
                  .arg(ColunasCopiadas.join(QStringLiteral(", "))));
    q.addBindValue(idDebito);
    q.addBindValue(idDeclaracao);
    if (!q.exec()) {
        Informa(erro, q.lastError());
        return 0;
    }
    // A zero declaration id is refused even if a row matched. No row means the debt is not one of
    // this declaration.
    if (idDeclaracao == 0 || !q.next()) {
        Informa(erro, RecusaDebitoAlheio());
        return 0;
    }
    QVariantMap linha{{QStringLiteral("Id_Debito"), idDebito}, {QStringLiteral("Nu_Quota"), numero}};
    for (const QString& coluna : ColunasCopiadas)
        linha.insert(coluna, q.record().value(coluna));
    QVariant nova;
    if (const QSqlError e = InsereLinha(banco, QStringLiteral("QUOTA"), linha, &nova); e.isValid()) {
        Informa(erro, e);
        return 0;
    }
    return nova.toLongLong();
}

bool ExcluiQuota(const QSqlDatabase& banco, qint64 idDeclaracao, qint64 idDebito, qint64 idQuota, QSqlError* erro)
{
    if (!QuotaDaDeclaracao(banco, idDeclaracao, idDebito, idQuota))
        return Informa(erro, RecusaDebitoAlheio());
    // The transaction starts only after the ownership check. Every return before confirma leaves
    // it unconfirmed.
    Transacao t(banco);
    int excluidas = 0;
    if (const QSqlError e = ExcluiLinha(banco, QStringLiteral("QUOTA"), {{QStringLiteral("Id_Quota"), idQuota}},
                                        &excluidas);
        e.isValid())
        return Informa(erro, e);
    // Exactly one row must go; zero means no such quota row.
    if (excluidas != 1)
        return Informa(erro, RecusaLinhaAusente());
    // The debt's credits are recomputed in the same transaction as the delete.
    if (const QSqlError e = AtualizaCreditosQuotas(banco, idDebito); e.isValid())
        return Informa(erro, e);
    // Informa returns false, so a failed commit makes the result false with FalhaConfirmacao in
    // erro.
    return t.confirma() || Informa(erro, FalhaConfirmacao());
}

