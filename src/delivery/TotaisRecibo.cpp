#include "TotaisRecibo.h"

#include "SaldoDebito.h"

#include <QSqlQuery>

namespace {

Moeda Positivo(Moeda valor)
{
    return valor > Moeda() ? valor : Moeda();
}

void SomaMes(TotaisRecibo& t, int grupo, const QSqlRecord& linha)
{
    const TotaisDebito d = LeTotaisDebito(linha);
    TotalGrupoRecibo& g = t.grupos[grupo - 1];
    g.debito += d.debito;
    (linha.value(QStringLiteral("In_saldo_quotas")).toInt() != 0 ? g.saldoQuotas : g.saldo) += d.saldoAPagar();
}

// Deductions do not count against a previous-quarter debt here.
void SomaTrimAnterior(TotalTrimAnteriorRecibo& t, const TotaisDebito& d, Moeda creditosQuotas)
{
    t.debito += d.debito;
    t.saldo += Positivo(d.debito - (d.creditosVinculados() - d.deducao) - creditosQuotas);
}

} // namespace

std::optional<TotaisRecibo> CalculaTotaisRecibo(const QSqlDatabase& banco, qint64 idDeclaracao, QSqlError* erro)
{
    QSqlQuery q(banco);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM DEBITO WHERE Id_Declaracao = ?"));
    q.addBindValue(idDeclaracao);
    if (!q.exec()) {
        if (erro)
            *erro = q.lastError();
        return std::nullopt;
    }
    TotaisRecibo t;
    while (q.next()) {
        const int grupo = q.value(QStringLiteral("In_Grupo_Tributo")).toInt();
        const QString tipo = q.value(QStringLiteral("In_Tipo")).toString();
        if (grupo < 1 || grupo > 13)
            continue;
        if (tipo == QLatin1String("1"))
            SomaMes(t, grupo, q.record());
        else if (tipo == QLatin1String("2") && (grupo == 1 || grupo == 5))
            SomaTrimAnterior(grupo == 1 ? t.grupo01 : t.grupo05, LeTotaisDebito(q.record()),
                             CreditosQuotas(banco, q.value(QStringLiteral("Id_Debito")).toLongLong()));
    }
    return t;
}
