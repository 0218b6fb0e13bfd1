/*
 * Qt Test suite for the single-row writers InsereLinha, AlteraLinha and ExcluiLinha, and for the
 * batch inserter InsercaoEmLotes. Each test function gets a fresh BancoTeste built in init, seeded
 * with two DECLARACAO rows named "Antiga", and dropped in cleanup, so no test sees another's
 * writes. Outcomes are read back through the same connection: DECLARACAO in key order via
 * declaracoes, CHAVES_TXT in the engine's storage order via chaves. Data-driven cases give an
 * expected error fragment, where an empty fragment means success, and the exact table contents
 * expected afterwards. Where the two engines differ, tests branch on NoServidor.
 */
#include "Banco.h"
#include "BancoTeste.h"
#include "GravaLinha.h"
#include "InsercaoEmLotes.h"
#include "LoteComandos.h"
#include "MotorRecusa.h"
#include "Motor.h"
#include "Transacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <optional>

namespace {

using Linhas = QList<QStringList>;

// The declarations as (CNPJ, name) pairs, in key order.
Linhas declaracoes(const QSqlDatabase& banco)
{
    Linhas r;
    // Ordering by Id_Declaracao gives the rows in insertion order, so callers can compare against
    // lists built by appending, as insere does with antes + novas.
    QSqlQuery q("SELECT Nu_CNPJ, No_Nome_Empresarial FROM DECLARACAO ORDER BY Id_Declaracao", banco);
    while (q.next())
        r << QStringList{q.value(0).toString(), q.value(1).toString()};
    return r;
}

// This column name closes the column list and appends a DELETE. Its row case expects an error
// containing "DELETE" and DECLARACAO unchanged, so the name must not reach the statement as SQL.
const QString Injecao = QStringLiteral("Nu_CNPJ) VALUES ('1'); DELETE FROM DECLARACAO; --");

} // namespace

class TstGravaLinha : public QObject {
    Q_OBJECT

    std::unique_ptr<BancoTeste> m_bt;

    // Returns a reference into m_bt, so it is only usable between init and cleanup.
    QSqlDatabase& banco() { return m_bt->banco(); }

    QStringList chaves()
    {
        QSqlQuery q(banco());
        // The rows are ordered by the column that colunaLinha names for CHAVES_TXT rather than by
        // value. The batch tests depend on this, because they write keys in descending text order
        // and expect them back in the order they were added.
        q.exec(QStringLiteral("SELECT Co_Chave FROM CHAVES_TXT ORDER BY ")
               + MotorDe(banco()).colunaLinha(banco(), QStringLiteral("CHAVES_TXT")));
        QStringList lidas;
        while (q.next())
            lidas << q.value(0).toString();
        return lidas;
    }

    QVariant valor(const QString& sql)
    {
        QSqlQuery q(banco());
        // Gives an invalid QVariant when the statement fails or returns no row.
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }

private slots:
    void init()
    {
        m_bt = std::make_unique<BancoTeste>();
        // The two seed rows share the name "Antiga" but have different CNPJs. The alter/delete
        // cases build their two-column key and their "intactas" list on exactly this state.
        for (const char* cnpj : {"11111111000191", "22222222000191"})
            QVERIFY(!InsereLinha(banco(), "DECLARACAO", {{"Nu_CNPJ", cnpj}, {"No_Nome_Empresarial", "Antiga"}})
                         .isValid());
    }
    // Resetting here means every test function starts from a newly built database.
    void cleanup() { m_bt.reset(); }

    void insere_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QVariantMap>("valores");
        QTest::addColumn<QString>("erro"); // part of the error text; "" when it runs
        QTest::addColumn<Linhas>("novas"); // rows added after the two of init
        QTest::newRow("known columns") << "DECLARACAO"
                                       << QVariantMap{{"Nu_CNPJ", "33333333000191"}, {"No_Nome_Empresarial", "Nova"}}
                                       << "" << Linhas{{"33333333000191", "Nova"}};
        // Table and column names differ from the schema only in case, and the insert is still
        // expected to succeed.
        QTest::newRow("names in another case") << "declaracao"
                                               << QVariantMap{{"NU_CNPJ", "3"}, {"no_nome_empresarial", "N"}} << ""
                                               << Linhas{{"3", "N"}};
        QTest::newRow("quotes in a value") << "DECLARACAO"
                                           << QVariantMap{{"Nu_CNPJ", "3"}, {"No_Nome_Empresarial", "D'Ávila \"&\" Cia"}}
                                           << "" << Linhas{{"3", "D'Ávila \"&\" Cia"}};
        QTest::newRow("unknown column") << "DECLARACAO" << QVariantMap{{"Nu_CNPJ", "3"}, {"No_Apelido", "x"}}
                                        << "No_Apelido" << Linhas{};
        QTest::newRow("statement as a column name") << "DECLARACAO" << QVariantMap{{Injecao, "3"}} << "DELETE"
                                                    << Linhas{};
        QTest::newRow("unknown table") << "DECLARACOES" << QVariantMap{{"Nu_CNPJ", "3"}} << "DECLARACOES"
                                       << Linhas{};
        // The column exists but the engine refuses a null in it. The error text must come from the
        // refused statement and name the column.
        QTest::newRow("engine refuses: the statement's error")
            << "DECLARACAO" << QVariantMap{{"Nu_CNPJ", "3"}, {"In_Retificadora", QVariant()}}
            << "In_Retificadora" << Linhas{};
    }
    void insere()
    {
        QFETCH(QString, tabela);
        QFETCH(QVariantMap, valores);
        QFETCH(QString, erro);
        QFETCH(Linhas, novas);
        const Linhas antes = declaracoes(banco());
        QVariant chave;
        // On success, chave receives the key generated for the new row.
        const QSqlError e = InsereLinha(banco(), tabela, valores, &chave);
        QCOMPARE(e.isValid(), !erro.isEmpty());
        // contains("") is true for any text, so for success cases only the previous QCOMPARE has
        // any effect.
        QVERIFY2(e.text().contains(erro, Qt::CaseInsensitive), qPrintable(e.text()));
        // Comparing the whole table checks two things: a success adds exactly the expected rows,
        // and a failure leaves no partial row behind.
        QCOMPARE(declaracoes(banco()), antes + novas);
        if (!novas.isEmpty()) {
            // The returned key must equal the largest Id_Declaracao, which is the key of the row
            // just added.
            QSqlQuery q("SELECT MAX(Id_Declaracao) FROM DECLARACAO", banco());
            QVERIFY(q.next());
            QCOMPARE(chave.toLongLong(), q.value(0).toLongLong());
        }
    }

    void statementErrorNotConnections()
    {
        // A foreign key refused by the engine: the code is the statement's own.
        const QSqlError e = InsereLinha(banco(), "DEBITO", {{"Id_Declaracao", 999}, {"In_Tipo", "1"}});
        // The native code expected depends on the engine. In either case it must be the code of
        // the refused statement itself.
        QCOMPARE(e.nativeErrorCode(), NoServidor(banco()) ? QStringLiteral("23503") : QStringLiteral("787"));
    }

    void alteraEExclui_data()
    {
        QTest::addColumn<int>("operacao"); // 0 alter, 1 delete
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QVariantMap>("valores");
        QTest::addColumn<QVariantMap>("chave");
        QTest::addColumn<QString>("erro");
        QTest::addColumn<Linhas>("depois");
        const QVariantMap primeira{{"Nu_CNPJ", "11111111000191"}};
        const QVariantMap nome{{"No_Nome_Empresarial", "O'Brien"}};
        // The table exactly as init left it, expected whenever an alter or delete is refused or
        // matches nothing.
        const Linhas intactas{{"11111111000191", "Antiga"}, {"22222222000191", "Antiga"}};
        QTest::newRow("alter by key") << 0 << "DECLARACAO" << nome << primeira << ""
                                      << Linhas{{"11111111000191", "O'Brien"}, {"22222222000191", "Antiga"}};
        // Both columns must match, so only the second seed row is renamed.
        QTest::newRow("alter, two-column key")
            << 0 << "DECLARACAO" << nome
            << QVariantMap{{"Nu_CNPJ", "22222222000191"}, {"No_Nome_Empresarial", "Antiga"}} << ""
            << Linhas{{"11111111000191", "Antiga"}, {"22222222000191", "O'Brien"}};
        // Init sets no In_mofg, and both rows are expected to be renamed. A null key value must
        // therefore match as IS NULL, because "= NULL" would match nothing.
        QTest::newRow("alter, NULL key matches NULL") << 0 << "DECLARACAO" << nome
                                                      << QVariantMap{{"In_mofg", QVariant()}} << ""
                                                      << Linhas{{"11111111000191", "O'Brien"}, {"22222222000191", "O'Brien"}};
        QTest::newRow("alter, unknown column") << 0 << "DECLARACAO" << QVariantMap{{"No_Apelido", "x"}} << primeira
                                               << "No_Apelido" << intactas;
        QTest::newRow("alter, unknown key column") << 0 << "DECLARACAO" << nome << QVariantMap{{"Id", 1}} << "Id"
                                                   << intactas;
        // An empty key is refused with an error mentioning "key", rather than changing every row.
        QTest::newRow("alter without key refused") << 0 << "DECLARACAO" << nome << QVariantMap{} << "key"
                                                   << intactas;
        QTest::newRow("delete by key") << 1 << "DECLARACAO" << QVariantMap{} << primeira << ""
                                       << Linhas{{"22222222000191", "Antiga"}};
        // A null QString in the key counts as null, just as an invalid QVariant does, and combines
        // with the CNPJ so that only the second row goes.
        QTest::newRow("delete, null text and a value in the key")
            << 1 << "DECLARACAO" << QVariantMap{}
            << QVariantMap{{"In_mofg", QString()}, {"Nu_CNPJ", "22222222000191"}} << ""
            << Linhas{{"11111111000191", "Antiga"}};
        // The quote is treated as part of the value: no CNPJ equals it, so no row is deleted and
        // no error is raised.
        QTest::newRow("delete, key value with a quote") << 1 << "DECLARACAO" << QVariantMap{}
                                                        << QVariantMap{{"Nu_CNPJ", "1' OR '1'='1"}} << "" << intactas;
        QTest::newRow("delete without key refused") << 1 << "DECLARACAO" << QVariantMap{} << QVariantMap{} << "key"
                                                    << intactas;
        QTest::newRow("delete, unknown table") << 1 << "DECLARACOES" << QVariantMap{} << primeira << "DECLARACOES"
                                               << intactas;
    }
    void alteraEExclui()
    {
        QFETCH(int, operacao);
        QFETCH(QString, tabela);
        QFETCH(QVariantMap, valores);
        QFETCH(QVariantMap, chave);
        QFETCH(QString, erro);
        const QSqlError e = operacao == 0 ? AlteraLinha(banco(), tabela, valores, chave)
                                          : ExcluiLinha(banco(), tabela, chave);
        QCOMPARE(e.isValid(), !erro.isEmpty());
        // Unlike insere, the error fragment here is matched case-sensitively.
        QVERIFY2(e.text().contains(erro), qPrintable(e.text()));
        QTEST(declaracoes(banco()), "depois");
    }

    // Tables without a key column are written by the engine's row number,
    // next to the owner's key, and the caller learns how many rows changed.
    void porNumeroDaLinha()
    {
        // colunaLinha names the engine's row-number column. The query takes the first row in that
        // order together with its owner key.
        const QString linhaDe = MotorDe(banco()).colunaLinha(banco(), "DECLARACAO");
        QSqlQuery q(QStringLiteral("SELECT %1, Id_Declaracao FROM DECLARACAO ORDER BY %1").arg(linhaDe), banco());
        QVERIFY(q.next());
        const qint64 linha = q.value(0).toLongLong();
        const qint64 id = q.value(1).toLongLong();
        // Starting at -1 shows whether the writer stored a count at all.
        int alteradas = -1;
        // The key is written as "rowid" whatever name colunaLinha returned. It is combined with
        // Id_Declaracao, and alteradas receives the number of rows changed.
        QVERIFY(!AlteraLinha(banco(), "DECLARACAO", {{"No_Nome_Empresarial", "Pela linha"}},
                             {{"rowid", linha}, {"Id_Declaracao", id}}, &alteradas)
                     .isValid());
        QCOMPARE(alteradas, 1);
        QCOMPARE(declaracoes(banco()).first().at(1), QStringLiteral("Pela linha"));
        // A right row number paired with the wrong owner key is not an error. It simply changes 0
        // rows.
        QVERIFY(!ExcluiLinha(banco(), "DECLARACAO", {{"rowid", linha}, {"Id_Declaracao", id + 1}}, &alteradas)
                     .isValid());
        QCOMPARE(alteradas, 0);
        QVERIFY(!ExcluiLinha(banco(), "DECLARACAO", {{"rowid", linha}, {"Id_Declaracao", id}}, &alteradas).isValid());
        QCOMPARE(alteradas, 1);
        QCOMPARE(declaracoes(banco()).size(), 1);
    }

    void dentroDeTransacaoDesfeita_data()
    {
        QTest::addColumn<bool>("externa");
        QTest::newRow("alone: committed") << false;
        QTest::newRow("inside an outer guard that is undone: nothing") << true;
    }
    void dentroDeTransacaoDesfeita()
    {
        QFETCH(bool, externa);
        const Linhas antes = declaracoes(banco());
        {
            // The outer guard exists only when externa is set. It is declared before propria, so
            // propria nests inside it and is destroyed first.
            std::optional<Transacao> fora;
            if (externa)
                fora.emplace(banco());
            Transacao propria(banco()); // the writer's own guard, as the routines that use it hold
            QVERIFY(!InsereLinha(banco(), "DECLARACAO", {{"Nu_CNPJ", "3"}, {"No_Nome_Empresarial", "N"}}).isValid());
            QVERIFY(!AlteraLinha(banco(), "DECLARACAO", {{"No_Nome_Empresarial", "Mudou"}}, {{"Nu_CNPJ", "11111111000191"}})
                         .isValid());
            QVERIFY(!ExcluiLinha(banco(), "DECLARACAO", {{"Nu_CNPJ", "22222222000191"}}).isValid());
            // The inner confirmation succeeds in both cases. When an outer guard exists, fora is
            // never confirmed, and the expectation below is that leaving the block undoes the
            // confirmed work as well.
            QVERIFY(propria.confirma());
        }
        const Linhas gravadas{{"11111111000191", "Mudou"}, {"3", "N"}};
        QCOMPARE(declaracoes(banco()), externa ? antes : gravadas);
        {
            // Reading through a second connection checks that the data actually reached the
            // database, not just a view inside the writer's transaction.
            QSqlDatabase outra = m_bt->abreOutraConexao(QStringLiteral("outra"));
            QCOMPARE(declaracoes(outra), externa ? antes : gravadas);
        }
        // The connection is removed only after the block ends and the local QSqlDatabase copy is
        // gone, because removeDatabase warns while a copy is still in use.
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));
    }

    // In a batch an insert is prepared once and binds only the values that
    // changed: each row still stores its own, a null text as NULL and an
    // empty one as '', with or without its key asked, after a refused row.
    void emLoteCadaLinhaComSeusValores()
    {
        const QString c = QStringLiteral("Nu_CNPJ"), n = QStringLiteral("No_Nome_Empresarial");
        // Names alternate between null, empty and null, then a row with no name at all, to catch a
        // stale binding leaking from the previous row. Row 6, with an invalid QVariant, is the one
        // made to fail.
        const QList<QVariantMap> linhas{
            {{c, "3"}, {n, QString()}},   {{c, "3"}, {n, QString("")}}, {{c, "3"}, {n, QString()}},
            {{c, "4"}, {n, "Quatro"}},    {{c, "4"}},                   {{c, "4"}, {n, "Quatro"}},
            {{c, "5"}, {n, QVariant()}},  {{c, "5"}, {n, "Cinco"}},
        };
        // The engine refuses only the insert at index 6 and is allowed again right after. Row 7
        // then checks that writing continues after a refused row.
        const int recusada = 6;
        LoteComandos lote(banco());
        Linhas esperadas = declaracoes(banco());
        for (int i = 0; i < linhas.size(); ++i) {
            if (i == recusada)
                RecusaNoMotor(banco(), QStringLiteral("INSERT"), QStringLiteral("DECLARACAO"));
            // From row 3 onward the generated key is requested, so both shapes of call run in the
            // same batch.
            const bool comChave = i >= 3;
            QVariant chave;
            const QSqlError e = InsereLinha(banco(), "DECLARACAO", linhas[i], comChave ? &chave : nullptr);
            if (i == recusada) {
                QVERIFY(e.isValid());
                AceitaNoMotor(banco());
                continue;
            }
            QVERIFY2(!e.isValid(), qPrintable(e.text()));
            const QVariant nome = linhas[i].value(n);
            // The name is expected to be NULL when it is missing (value returns an invalid
            // QVariant), when it is a null QVariant, or when it is a null QString. Row 4 therefore
            // expects "<NULL>".
            esperadas << QStringList{linhas[i][c].toString(), nome.isNull() || nome.toString().isNull()
                                                                   ? QStringLiteral("<NULL>")
                                                                   : nome.toString()};
            if (comChave) {
                QSqlQuery q("SELECT MAX(Id_Declaracao) FROM DECLARACAO", banco());
                QVERIFY(q.next());
                QCOMPARE(chave.toLongLong(), q.value(0).toLongLong());
            }
        }
        Linhas lidas;
        // The CASE turns NULL into a marker because toString would read NULL and '' alike. This is
        // exactly the difference the test checks.
        QSqlQuery q("SELECT Nu_CNPJ, CASE WHEN No_Nome_Empresarial IS NULL THEN '<NULL>' ELSE No_Nome_Empresarial END "
                    "FROM DECLARACAO ORDER BY Id_Declaracao",
                    banco());
        while (q.next())
            lidas << QStringList{q.value(0).toString(), q.value(1).toString()};
        QCOMPARE(lidas, esperadas);
    }

    // Rows many per statement: every row once, in the order given, across
    // whole batches, partial ones written on the way (the same statement
    // again for the same size) and the last partial one.
    void emLotes_data()
    {
        QTest::addColumn<int>("lotesInteiros");
        QTest::addColumn<int>("resto");
        QTest::addColumn<int>("gravaACada");
        // Row count is lotesInteiros * linhasPorInsercao + resto. In the last case, 23 rows with a
        // write every 7 give writes of 7, 7 and 7, and then a final 2.
        QTest::newRow("menos que um lote") << 0 << 3 << 0;
        QTest::newRow("dois lotes e parte de outro") << 2 << 50 << 0;
        QTest::newRow("partes do mesmo tamanho") << 0 << 23 << 7;
    }
    void emLotes()
    {
        QFETCH(int, lotesInteiros);
        QFETCH(int, resto);
        QFETCH(int, gravaACada);
        const int linhas = lotesInteiros * MotorDe(banco()).linhasPorInsercao() + resto;
        InsercaoEmLotes insercao(banco(), QStringLiteral("CHAVES_TXT"),
                                 {QStringLiteral("Id_Declaracao"), QStringLiteral("Co_Chave")});
        QStringList esperadas;
        for (int i = 0; i < linhas; ++i) {
            // Keys run backwards: with 3 rows they are k3, k2, k1. A read that sorted by value
            // would therefore fail the final comparison.
            esperadas << QStringLiteral("k%1").arg(linhas - i);
            QVERIFY(insercao.acrescenta({i, esperadas.last()}));
            // Each intermediate grava writes whatever has been added since the previous one. In
            // the third case, that is a partial batch of the same size each time.
            if (gravaACada && (i + 1) % gravaACada == 0)
                QVERIFY(insercao.grava());
        }
        // The final grava writes the remainder. gravadas counts the rows written across all calls.
        QVERIFY(insercao.grava());
        QCOMPARE(insercao.gravadas(), qint64(linhas));
        QCOMPARE(chaves(), esperadas);
    }
    // Texts reach the table as given, whatever quotes, backslashes, SQL or
    // list syntax they hold; a null text is NULL, an empty one is empty and
    // the word NULL is a text, on either engine, as a bound value would be.
    void emLotesGuardaOsValores()
    {
        // The last two entries are an empty text and a null text, which the counts below tell
        // apart.
        const QStringList textos{QStringLiteral("O'Brien"), QStringLiteral("a\\b\\'c"),
                                 QStringLiteral("x'); DROP TABLE CHAVES_TXT; --"), QStringLiteral("ação \"1\"\t\n2"),
                                 QStringLiteral("{a,\"b\"}"), QStringLiteral("  NULL  "), QStringLiteral("NULL"),
                                 QStringLiteral(""), QString()};
        InsercaoEmLotes insercao(banco(), QStringLiteral("CHAVES_TXT"),
                                 {QStringLiteral("Id_Declaracao"), QStringLiteral("Co_Chave")});
        for (const QString& t : textos)
            QVERIFY(insercao.acrescenta({qint64(1) << 40, t}));
        QVERIFY(insercao.grava());
        // QStringList equality treats a null and an empty text as equal. The next two counts are
        // what show that exactly one of each was stored.
        QCOMPARE(chaves(), textos);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM CHAVES_TXT WHERE Co_Chave IS NULL")).toInt(), 1);
        QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM CHAVES_TXT WHERE Co_Chave = ''")).toInt(), 1);
        QCOMPARE(valor(QStringLiteral("SELECT MIN(Id_Declaracao) FROM CHAVES_TXT")).toLongLong(), qint64(1) << 40);
    }

    // A text holding a NUL cannot be spelled into the statement, whose text
    // would end there: on the file its batch goes bound, and nothing is
    // cut; the server's texts hold no NUL, so its batch is refused whole.
    void emLotesTextoComNul()
    {
        // The NUL sits in the middle of the text, and a trailing quote follows it.
        const QString comNul = QStringLiteral("antes") + QChar(0) + QStringLiteral("depois'");
        InsercaoEmLotes insercao(banco(), QStringLiteral("CHAVES_TXT"),
                                 {QStringLiteral("Id_Declaracao"), QStringLiteral("Co_Chave")});
        QVERIFY(insercao.acrescenta({1, QStringLiteral("a")}));
        QVERIFY(insercao.acrescenta({1, comNul}));
        if (NoServidor(banco())) {
            QVERIFY(!insercao.grava());
            QVERIFY(insercao.erro().isValid());
            // The valid row "a" is missing too, so the whole batch was refused, not just the row
            // containing the NUL.
            QVERIFY(chaves().isEmpty());
            return;
        }
        QVERIFY(insercao.grava());
        // On this engine the text is read back whole, including what comes after the NUL.
        QCOMPARE(chaves(), (QStringList{"a", comNul}));
    }

    // The server refuses a text longer than its column, as it would a bound
    // one, and stores nothing of the batch: cutting it would lose data.
    void emLotesTextoLongoRecusado()
    {
        if (!NoServidor(banco()))
            QSKIP("the file keeps a text of any length");
        InsercaoEmLotes insercao(banco(), QStringLiteral("CHAVES_TXT"),
                                 {QStringLiteral("Id_Declaracao"), QStringLiteral("Co_Chave")});
        insercao.guarda({1, QStringLiteral("a")});
        // A text of 71 characters, which this test expects the server to refuse for Co_Chave.
        insercao.guarda({1, QString(71, u'x')});
        QVERIFY(!insercao.grava());
        QVERIFY(insercao.erro().isValid());
        // Neither row is stored, which includes the short one.
        QVERIFY(chaves().isEmpty());
    }

    // A refused write keeps its rows: once the cause is gone, the next try
    // writes them, once.
    void emLotesRecusadoENovaTentativa()
    {
        // The refusal is set before the inserter is built, so the first grava meets it.
        RecusaNoMotor(banco(), QStringLiteral("INSERT"), QStringLiteral("CHAVES_TXT"));
        InsercaoEmLotes insercao(banco(), QStringLiteral("CHAVES_TXT"),
                                 {QStringLiteral("Id_Declaracao"), QStringLiteral("Co_Chave")});
        insercao.guarda({1, QStringLiteral("a")});
        insercao.guarda({1, QStringLiteral("b")});
        QVERIFY(!insercao.grava());
        QVERIFY(insercao.erro().isValid());
        // Nothing is counted as written while the engine refuses.
        QCOMPARE(insercao.gravadas(), qint64(0));
        AceitaNoMotor(banco());
        // The second try writes the rows kept from the refused one. The exact list checked below
        // shows they were not stored twice.
        QVERIFY(insercao.grava());
        QVERIFY(!insercao.erro().isValid());
        QCOMPARE(chaves(), (QStringList{"a", "b"}));
    }
};

// Runs the suite under a QCoreApplication. The moc include is needed because Q_OBJECT is declared
// in this .cpp file.
QTEST_GUILESS_MAIN(TstGravaLinha)
#include "tst_gravalinha.moc"
