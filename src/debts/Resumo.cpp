/*
 * Builds a per-group summary of one declaration's debts and writes it to WRESUMO. CalculaResumo
 * reads the group names and the DEBITO rows of one type, accumulating amounts through
 * TotaisDebito. GravaWResumo then replaces each of the 13 WRESUMO rows inside one Transacao.
 */
#include "Resumo.h"

#include "GravaLinha.h"
#include "MotivosGravacao.h"
#include "SaldoDebito.h"
#include "Transacao.h"

#include <QSqlQuery>

namespace {

// Gives the group number as two digits, 3 becoming 03, the form In_Grupo holds.
QString grupoTexto(int g) { return QString::number(g).rightJustified(2, '0'); }

QVariant saldoQuotasColuna(const LinhaResumo& l)
{
    // Only groups 01 and 05 store a quota balance; the other groups write NULL.
    return Resumo::temSaldoQuotas(l.grupo) ? l.saldoQuotas.paraColuna() : QVariant();
}

QSqlError gravaLinha(const QSqlDatabase& banco, const LinhaResumo& l)
{
    const QString tabela = QStringLiteral("WRESUMO");
    // Deleting by In_Grupo before inserting makes the write a replacement, so a rewrite never
    // leaves two rows for one group.
    if (const QSqlError e = ExcluiLinha(banco, tabela, {{QStringLiteral("In_Grupo"), l.grupo}}); e.isValid())
        return e;
    return InsereLinha(banco, tabela,
                       {{QStringLiteral("In_Grupo"), l.grupo},
                        {QStringLiteral("Co_Grupo"), l.nome},
                        {QStringLiteral("Va_Debito"), l.debitos.paraColuna()},
                        {QStringLiteral("Va_Credito"), l.creditos.paraColuna()},
                        {QStringLiteral("Va_Saldo"), l.saldo.paraColuna()},
                        {QStringLiteral("Asterix"), l.marcado ? QStringLiteral("*") : QStringLiteral(" ")},
                        {QStringLiteral("Va_Saldo_em_Quotas"), saldoQuotasColuna(l)}});
}

} // namespace

bool Resumo::algumMarcado() const
{
    for (const LinhaResumo& l : linhas)
        if (l.marcado)
            return true;
    return false;
}

Resumo CalculaResumo(const QSqlDatabase& banco, qint64 idDeclaracao, int modo)
{
    Resumo r;
    // Every row gets its group code first, so all 13 rows exist even when no debt or name is
    // found.
    for (int g = 1; g <= 13; ++g)
        r.linhas[g - 1].grupo = grupoTexto(g);
    QSqlQuery nomes(banco);
    if (nomes.exec(QStringLiteral("SELECT In_Grupo_Tributo, Co_Grupo_Tributo FROM TRIBUTO_GRUPO")))
        while (nomes.next()) {
            const int g = nomes.value(0).toInt();
            // Names numbered outside 1 to 13 are ignored; if the query fails, the names stay
            // empty.
            if (g >= 1 && g <= 13)
                r.linhas[g - 1].nome = nomes.value(1).toString();
        }

    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT * FROM DEBITO WHERE Id_Declaracao = ? AND In_Tipo = ?"));
    q.addBindValue(idDeclaracao);
    // Any mode other than 2 reads the month's debts (In_Tipo 1).
    q.addBindValue(modo == 2 ? QStringLiteral("2") : QStringLiteral("1"));
    // A failed query returns rows that have names but zero amounts.
    if (!q.exec())
        return r;
    while (q.next()) {
        const int g = q.value(QStringLiteral("In_Grupo_Tributo")).toInt();
        if (g < 1 || g > 13)
            continue;
        LinhaResumo& l = r.linhas[g - 1];
        const TotaisDebito t = LeTotaisDebito(q.record());
        l.debitos += t.debito;
        l.creditos += t.creditosVinculados();
        r.totalDebitos += t.debito;
        r.totalCreditos += t.creditosVinculados();
        // In mode 2, quota credits go into saldo, and the balance after them goes into saldoQuotas
        // only when it is not negative. The continue skips the per-row mode-1 balance totals,
        // which for mode 2 are built after the loop.
        if (modo == 2) {
            const Moeda quotas = CreditosQuotas(banco, q.value(QStringLiteral("Id_Debito")).toLongLong());
            l.saldo += quotas;
            if (t.diferenca(quotas) >= Moeda())
                l.saldoQuotas += t.diferenca(quotas);
            l.marcado = l.marcado || t.excedido(quotas);
            continue;
        }
        const bool emQuotas = q.value(QStringLiteral("In_saldo_quotas")).toInt() != 0;
        // In mode 1, a debit of 100 with credits of 30 adds 70 to saldo, or to saldoQuotas when
        // In_saldo_quotas is set; a negative difference adds nothing.
        if (t.diferenca() >= Moeda()) {
            (emQuotas ? l.saldoQuotas : l.saldo) += t.diferenca();
            (emQuotas ? r.totalSaldoQuotas : r.totalSaldo) += t.diferenca();
        }
        l.marcado = l.marcado || t.excedido();
    }
    if (modo == 2) {
        // Mode 2 balance totals come only from groups 01 and 05, each clamped at zero.
        for (int g : {1, 5}) {
            const LinhaResumo& l = r.linhas[g - 1];
            r.totalSaldo += l.saldo > Moeda() ? l.saldo : Moeda();
            r.totalSaldoQuotas += l.saldoQuotas > Moeda() ? l.saldoQuotas : Moeda();
        }
    }
    return r;
}

bool GravaWResumo(const QSqlDatabase& banco, const Resumo& resumo, QSqlError* erro)
{
    Transacao t(banco);
    for (const LinhaResumo& l : resumo.linhas)
        if (const QSqlError e = gravaLinha(banco, l); e.isValid())
            return Informa(erro, e);
    // An error in any row returns through Informa before confirma is called; otherwise a failed
    // commit is reported as FalhaConfirmacao.
    return t.confirma() || Informa(erro, FalhaConfirmacao());
}
