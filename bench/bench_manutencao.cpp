// The revenue-code maintenance against bare queries: CodigoEmUso over 100
// declarations with 200,000 debts, and the grid of a group of 2,000 user codes.
#include "ApoioBench.h"
#include "CarregaDados.h"
#include "ManutencaoCodigos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlQueryModel>
#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int Declaracoes = 100;
// 100 declarations of 2,000 debts each make 200,000 debt rows to scan.
constexpr int DebitosPorDeclaracao = 2000;
constexpr int CodigosDoUsuario = 2000;
// An odd count of runs gives a single middle value: with 21 runs, the median is the 11th fastest.
constexpr int Repeticoes = 21;
// No user code added below can match it, because they all end in "77".
const QString CodigoLivre = QStringLiteral("123001");

bool preenche(QSqlDatabase& banco)
{
    QStringList codigos;
    QSqlQuery c(banco);
    // The codes are read before the user codes are added, so the debts use only codes that were
    // already in TRIBUTO.
    c.exec(QStringLiteral("SELECT Co_Receita FROM TRIBUTO"));
    while (c.next())
        codigos << c.value(0).toString();

    // All inserts run in one transaction, and commit ends it at the end.
    banco.transaction();
    QSqlQuery declaracao(banco);
    declaracao.prepare(QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento, "
                                      "Da_Periodo_Inicial, Da_Periodo_Final) VALUES ('11222333000181', ?, '0', "
                                      "'00000000', '01', '3006')"));
    QSqlQuery debito(banco);
    debito.prepare(QStringLiteral("INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, "
                                  "In_Periodicidade, Va_Debito) VALUES (?, '1', '02', ?, 'M', 10000)"));
    for (int d = 0; d < Declaracoes; ++d) {
        // Each declaration gets its own In_mofg: d = 0 gives "201000" and d = 99 gives "201099".
        if (!ExecutaBench(declaracao, {QStringLiteral("20%1").arg(1000 + d, 4, 10, QLatin1Char('0'))}))
            return false;
        const qint64 id = declaracao.lastInsertId().toLongLong();
        // The codes rotate with an offset of d, so debt i of declaration d uses code (d + i) mod
        // the number of codes, and the codes spread over every declaration.
        for (int i = 0; i < DebitosPorDeclaracao; ++i)
            if (!ExecutaBench(debito, {id, codigos[(d + i) % codigos.size()]}))
                return false;
    }
    QSqlQuery codigo(banco);
    codigo.prepare(QStringLiteral("INSERT INTO TRIBUTO (In_Grupo_Tributo, Co_Grupo_Tributo, Co_Receita, No_Receita, "
                                  "In_Periodicidade, In_Debito_SCP, In_KWD) VALUES ('02', 'IRRF', ?, ?, 'M', 0, '1')"));
    // User code i is i in four digits followed by "77", all in group "02": i = 5 gives "000577",
    // named "Receita do usuário 5".
    for (int i = 0; i < CodigosDoUsuario; ++i)
        if (!ExecutaBench(codigo, {QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')) + QStringLiteral("77"),
                              QStringLiteral("Receita do usuário %1").arg(i)}))
            return false;
    // The commit's result is the outcome of the whole fill.
    return banco.commit();
}

// The median of the runs, in nanoseconds.
qint64 mede(const std::function<void()>& trabalho)
{
    std::vector<qint64> tempos;
    for (int i = 0; i < Repeticoes; ++i) {
        QElapsedTimer t;
        t.start();
        trabalho();
        tempos.push_back(t.nsecsElapsed());
    }
    // The median is taken after sorting: index 10 of the 21 times.
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    BancoBench semente;
    QSqlDatabase& banco = semente.banco();
    if (!banco.isOpen() || !preenche(banco))
        return 2;

    // A code no debt uses: both scan every debt.
    const qint64 emUso = mede([&] { ManutencaoCodigos::CodigoEmUso(banco, CodigoLivre); });
    // The baseline asks the same question with a bare query that stops at the first match; for an
    // unused code it must still scan every debt.
    const qint64 emUsoBase = mede([&] {
        QSqlQuery q(banco);
        q.prepare(QStringLiteral("SELECT 1 FROM DEBITO WHERE Co_Receita = ? LIMIT 1"));
        q.addBindValue(CodigoLivre);
        q.exec();
        q.next();
    });

    // Showing the grid: every shown cell of every row read through the grid's model.
    const qint64 grade = mede([&] {
        // A new model in each run means loading it is counted every time.
        QSqlQueryModel modelo;
        Vincula(modelo, banco, ManutencaoCodigos::CarregaReceitasGrupo(QStringLiteral("02")));
        // Reading every visible cell of every row makes the model fetch all rows, not only the
        // first batch.
        for (int l = 0; l < modelo.rowCount(); ++l)
            for (int c = 0; c < ManutencaoCodigos::ColunasVisiveis; ++c)
                modelo.index(l, c).data();
    });
    const qint64 gradeBase = mede([&] {
        QSqlQuery q(banco);
        // Forward-only keeps the bare query from caching the rows it has passed.
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT T.*, K.No_Tipo_Debito, P.No_Periodicidade FROM TRIBUTO T "
                                 "LEFT JOIN CB_TIPO_DEBITO K ON K.Co_Tipo_Debito = T.In_Debito_SCP "
                                 "LEFT JOIN CB_PERIODICIDADE P ON P.In_Periodicidade = T.In_Periodicidade "
                                 "WHERE T.In_Grupo_Tributo = ?"));
        q.addBindValue(QStringLiteral("02"));
        q.exec();
        // Every column of the joined select is read, matching the grid that reads each shown cell.
        const int colunas = q.record().count();
        while (q.next())
            for (int c = 0; c < colunas; ++c)
                q.value(c);
    });

    // A single & evaluates both checks, so both ratios are always printed.
    const bool ok = ConfereRazao("CodigoEmUso / bare SELECT 1 ... LIMIT 1", emUso, emUsoBase, 2.0)
        & ConfereRazao("grid of 2,000 user codes / bare joined SELECT", grade, gradeBase, 3.0);
    return ok ? 0 : 1;
}
