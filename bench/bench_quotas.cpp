// Storing a quota payment (row, quota totals, debt total) against storing a
// debt payment (row, debt total), 200 stores each, through the same routine
// the credit sheets use.
#include "ApoioBench.h"
#include "CreditosDebito.h"
#include "Quotas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Stores in each timed run; the label passed to ConfereRazao repeats this count as "200 stores",
// so the two must change together.
constexpr int Gravacoes = 200;
// An odd count, so the median is a single run: with 11 sorted times, index 11 / 2 = 5, the sixth.
constexpr int Repeticoes = 11;
constexpr double Limite = 2.0;

// Binds the values by position, in list order, and gives the new row's id; 0 when the statement
// fails (after printing the driver's error), which main reads as a setup failure.
qint64 insere(QSqlDatabase& banco, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(banco);
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return 0;
    }
    return q.lastInsertId().toLongLong();
}

// The median of the runs, in nanoseconds; each run stores Gravacoes rows
// into the owner, which preparar empties first.
qint64 mede(const std::function<void()>& preparar, const std::function<bool()>& grava)
{
    std::vector<qint64> tempos;
    for (int r = 0; r < Repeticoes; ++r) {
        // Runs before the timer starts, so the deletion is not counted in the run's time.
        preparar();
        QElapsedTimer t;
        t.start();
        // A failed store abandons the whole measurement with -1, which main rejects.
        for (int i = 0; i < Gravacoes; ++i)
            if (!grava())
                return -1;
        tempos.push_back(t.nsecsElapsed());
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    BancoBench semente;
    QSqlDatabase& banco = semente.banco();
    if (!banco.isOpen())
        return 2;
    const qint64 declaracao =
        insere(banco,
               QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, "
                              "Da_Periodo_Inicial, Da_Periodo_Final) VALUES ('11222333000181', '201609', '0', "
                              "'00000000', '01', '3009')"),
               {});
    // Both debts use this statement and differ only in the In_Tipo bound second: "1" for
    // debitoMes, "2" for debitoTrim.
    const QString sqlDebito = QStringLiteral("INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, "
                                             "In_Periodicidade, Va_Debito) VALUES (?, ?, '01', '022001', 'T', 60000000)");
    const qint64 debitoMes = insere(banco, sqlDebito, {declaracao, QStringLiteral("1")});
    const qint64 debitoTrim = insere(banco, sqlDebito, {declaracao, QStringLiteral("2")});
    // The quota's siblings are summed into the debt's total too.
    qint64 quota = 0;
    for (const char* n : {"1", "2", "3"}) {
        const qint64 id = GravaQuota(banco, declaracao, debitoTrim, QString::fromLatin1(n));
        // Keeps the first non-zero id: with ids 7, 8, 9 quota becomes 7; a first id of 0 is
        // replaced by the next one.
        quota = quota == 0 ? id : quota;
    }
    // Exit 2 marks a setup failure, kept apart from exit 1, which means the ratio is over the
    // limit.
    if (declaracao == 0 || debitoMes == 0 || debitoTrim == 0 || quota == 0)
        return 2;

    const QVariantMap linha{{QStringLiteral("Va_Pago_Debito"), 10000}, {QStringLiteral("Va_Principal"), 10000}};
    // Builds a preparar that deletes every row of one table; the SQL is copied into the closure
    // while banco is held by reference.
    const auto esvazia = [&](const QString& sql) {
        return [&banco, sql] { QSqlQuery(banco).exec(sql); };
    };
    const DonoCredito doDebito{declaracao, debitoMes};
    // The same debitoTrim plus a third id, the quota, against doDebito's two ids; otherwise both
    // timings store the same linha through the same call.
    const DonoCredito daQuota{declaracao, debitoTrim, quota};
    const qint64 debito = mede(esvazia(QStringLiteral("DELETE FROM PAGAMENTO_COM_DARF")), [&] {
        return GravaCredito(banco, TipoCredito::Pagamento, doDebito, 0, linha) != 0;
    });
    const qint64 daQuotaNs = mede(esvazia(QStringLiteral("DELETE FROM QUOTA_PAGAMENTO_COM_DARF")), [&] {
        return GravaCredito(banco, TipoCredito::Pagamento, daQuota, 0, linha) != 0;
    });
    // A -1 from mede means a store failed; either failure exits with 2 before any ratio is
    // checked.
    if (debito <= 0 || daQuotaNs <= 0)
        return 2;
    return ConfereRazao("quota payment / debt payment, 200 stores", daQuotaNs, debito, Limite) ? 0 : 1;
}
