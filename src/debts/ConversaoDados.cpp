/*
 * Brings rows written by older versions into today's form inside one transaction. Blank instalment
 * process types become "0", and group-10 debts with SCP kind 1 or 2 get their incorporation CNPJ
 * rewritten through IncorporacaoGravada. The new values are collected first and written after the
 * SELECT is finished, each through one prepared UPDATE.
 */
#include "ConversaoDados.h"

#include "CNPJDebito.h"
#include "Transacao.h"

#include <QSqlQuery>
#include <QVector>

namespace {

// One pending change: the debt's id and the incorporation value to store for it.
struct Incorporacao {
    qint64 idDebito;
    QString valor;
};

} // namespace

QSqlError ConverteDadosAntigos(const QSqlDatabase& banco)
{
    Transacao t(banco);
    if (!t.aberta())
        return banco.lastError();
    QSqlQuery q(banco);
    if (!q.exec(QStringLiteral("UPDATE PARCELAMENTO_FORMALIZADO SET In_Tipo_processo = '0' "
                               "WHERE COALESCE(trim(In_Tipo_processo), '') = ''")))
        return q.lastError();

    if (!q.exec(QStringLiteral("SELECT D.Id_Debito, D.In_Debito_SCP, D.Nu_CNPJ_Incorporacao, C.Nu_CNPJ "
                               "FROM DEBITO D JOIN DECLARACAO C ON C.Id_Declaracao = D.Id_Declaracao "
                               "WHERE D.In_Grupo_Tributo = '10' AND D.In_Debito_SCP IN (1, 2)")))
        return q.lastError();
    QVector<Incorporacao> mudadas;
    while (q.next()) {
        const QString atual = q.value(2).toString();
        const QString gravada = IncorporacaoGravada(q.value(3).toString(), q.value(1).toInt(), atual);
        // Only rows whose stored form differs are queued, so a second run queues none and writes
        // nothing.
        if (gravada != atual)
            mudadas.append({q.value(0).toLongLong(), gravada});
    }
    // The reading query is finished before the writes begin on the same connection.
    q.finish();
    QSqlQuery grava(banco);
    grava.prepare(QStringLiteral("UPDATE DEBITO SET Nu_CNPJ_Incorporacao = ? WHERE Id_Debito = ?"));
    for (const Incorporacao& i : mudadas) {
        grava.addBindValue(i.valor);
        grava.addBindValue(i.idDebito);
        if (!grava.exec())
            return grava.lastError();
    }
    if (!t.confirma())
        return banco.lastError();
    return {};
}
