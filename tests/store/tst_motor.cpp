// The engine seam: on the file and (under the test server's fixture) on the
// server, the same calls give the same answers.
#include "Banco.h"
#include "BancoTeste.h"
#include "EsquemaServidor.h"
#include "Motor.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TstMotor : public QObject {
    Q_OBJECT
private slots:
    void tiposNoServidor_data();
    void tiposNoServidor();
    void colunasComoDeclaradas();
    void chaveDaLinhaInserida_data();
    void chaveDaLinhaInserida();
    void nomes();
    void valoresDeLista();
    void ordemDasLinhas();
    void tabelasDeTrabalhoDeCadaConexao();
};

void TstMotor::tiposNoServidor_data()
{
    QTest::addColumn<QString>("declarado");
    QTest::addColumn<QString>("servidor");
    // Declared types map to the server's types, and a width keeps its number with the name in
    // upper case; an unknown type, or a width without a number, gives "".
    QTest::newRow("moeda em décimos de milésimo") << "CURRENCY" << "BIGINT";
    QTest::newRow("memorando") << "MEMO" << "TEXT";
    QTest::newRow("texto") << "TEXT" << "TEXT";
    QTest::newRow("sim ou não") << "BOOLEAN" << "SMALLINT";
    QTest::newRow("longo") << "LONG" << "BIGINT";
    QTest::newRow("inteiro") << "INTEGER" << "INTEGER";
    QTest::newRow("texto de largura") << "varchar(14)" << "VARCHAR(14)";
    QTest::newRow("desconhecido") << "DOUBLE" << "";
    QTest::newRow("largura sem número") << "VARCHAR()" << "";
}

void TstMotor::tiposNoServidor()
{
    QFETCH(QString, declarado);
    // TipoNoServidor is a pure function, so no database is opened.
    QTEST(TipoNoServidor(declarado), "servidor");
}

void TstMotor::colunasComoDeclaradas()
{
    BancoTeste bt;
    QSqlError erro;
    // Columns come back with their declared type names (LONG, BOOLEAN), not the engine's, plus a
    // key position and a default.
    const auto colunas = MotorDe(bt.banco()).colunas(bt.banco(), QStringLiteral("DEBITO"), &erro);
    QVERIFY2(colunas, qPrintable(erro.text()));
    QCOMPARE(colunas->first().nome, QStringLiteral("Id_Declaracao"));
    QCOMPARE(colunas->first().tipo, QStringLiteral("LONG"));
    QCOMPARE(colunas->first().chave, 0);
    QCOMPARE(colunas->at(1).nome, QStringLiteral("Id_Debito"));
    QCOMPARE(colunas->at(1).tipo, QStringLiteral("INTEGER"));
    QCOMPARE(colunas->at(1).chave, 1);
    const auto acentuada = std::find_if(colunas->cbegin(), colunas->cend(), [](const ColunaDeclarada& c) {
        // The accented name must match exactly, so nomes and the schema agree on it.
        return c.nome == QStringLiteral("In_Balanço_Redução");
    });
    QVERIFY(acentuada != colunas->cend());
    QCOMPARE(acentuada->tipo, QStringLiteral("BOOLEAN"));
    QCOMPARE(acentuada->padrao.toString(), QStringLiteral("0"));
    // The server's own row number is no column of the schema.
    const auto pagamento = MotorDe(bt.banco()).colunas(bt.banco(), QStringLiteral("pagamento_com_darf"), &erro);
    QVERIFY(pagamento);
    for (const ColunaDeclarada& c : *pagamento)
        QVERIFY(c.nome.compare(QLatin1String("rowid"), Qt::CaseInsensitive) != 0);

    // A missing table gives no list and leaves the error invalid, which tells "no such table"
    // apart from a failed read.
    QVERIFY(!MotorDe(bt.banco()).colunas(bt.banco(), QStringLiteral("NAO_EXISTE"), &erro));
    QVERIFY(!erro.isValid());
}

void TstMotor::chaveDaLinhaInserida_data()
{
    QTest::addColumn<QString>("insercao");
    QTest::addColumn<QString>("leitura"); // the row by the key given back
    // One table with its own key column, and one read back by row number.
    QTest::newRow("chave própria") << "INSERT INTO DECLARACAO (Nu_CNPJ) VALUES (?)"
                                   << "SELECT Nu_CNPJ FROM DECLARACAO WHERE Id_Declaracao = ?";
    QTest::newRow("número da linha") << "INSERT INTO ERRO (Nu_Ficha, No_Mensagem) VALUES ('01', ?)"
                                     << "SELECT No_Mensagem FROM ERRO WHERE rowid = ?";
}

void TstMotor::chaveDaLinhaInserida()
{
    QFETCH(QString, insercao);
    QFETCH(QString, leitura);
    BancoTeste bt;
    QVariantList chaves;
    for (const char* valor : {"11222333000181", "44555666000172"}) {
        QSqlQuery q(bt.banco());
        // The insert is prepared as insercaoComChave rewrites it, so ChaveInserida can read the
        // new key afterwards; each key is then used to read back the value just written.
        QVERIFY(q.prepare(MotorDe(bt.banco()).insercaoComChave(bt.banco(), insercao)));
        q.addBindValue(QString::fromLatin1(valor));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        chaves << ChaveInserida(q);
        QSqlQuery l(bt.banco());
        l.prepare(leitura);
        l.addBindValue(chaves.last());
        QVERIFY2(l.exec() && l.next(), qPrintable(l.lastError().text()));
        QCOMPARE(l.value(0).toString(), QString::fromLatin1(valor));
    }
    // The second key is greater than the first.
    QVERIFY(chaves.first().toLongLong() < chaves.last().toLongLong());
}

void TstMotor::nomes()
{
    BancoTeste bt;
    const Motor& motor = MotorDe(bt.banco());
    QSqlQuery q(bt.banco());
    QVERIFY(q.exec("INSERT INTO DECLARACAO (Nu_CNPJ, Da_Evento) VALUES ('11222333000181', NULL)"));
    // nomeSql quotes names for the engine in use, accented ones included; exactly one row has a
    // null Da_Evento.
    QVERIFY2(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL")
                        .arg(motor.nomeSql("DECLARACAO"), motor.nomeSql("Da_Evento")))
                 && q.next(),
             qPrintable(q.lastError().text()));
    QCOMPARE(q.value(0).toInt(), 1);
    QVERIFY(q.exec(QStringLiteral("SELECT %1 FROM DEBITO").arg(motor.nomeSql("In_Balanço_Redução"))));
}

void TstMotor::valoresDeLista()
{
    BancoTeste bt;
    QSqlQuery q(bt.banco());
    // valoresDeLista gives a table source that reads one bound JSON array into a value column; the
    // quote inside "a'" shows values travel as bound data, not as SQL text.
    q.prepare(QStringLiteral("SELECT value FROM %1 ORDER BY value").arg(MotorDe(bt.banco()).valoresDeLista()));
    q.addBindValue(QStringLiteral("[\"b\",\"a'\",\"c\"]"));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QStringList valores;
    while (q.next())
        valores << q.value(0).toString();
    QCOMPARE(valores, (QStringList{"a'", "b", "c"}));
}

void TstMotor::ordemDasLinhas()
{
    BancoTeste bt;
    const Motor& motor = MotorDe(bt.banco());
    for (const char* tabela : {"DECLARACAO", "ERRO", "TRIBUTO_GRUPO"}) {
        QSqlQuery q(bt.banco());
        // colunaLinha must name something ORDER BY accepts for each table, including ERRO, which
        // was read by rowid above.
        QVERIFY2(q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                            .arg(QLatin1String(tabela), motor.colunaLinha(bt.banco(), QLatin1String(tabela)))),
                 qPrintable(q.lastError().text()));
    }
}

// Two stations on one server: each empties and fills its own work tables.
void TstMotor::tabelasDeTrabalhoDeCadaConexao()
{
    BancoTeste bt;
    if (!NoServidor(bt.banco()))
        QSKIP("the file has one user at a time");
    // Gives -1 when the count fails, so a failure is never taken for a row count.
    const auto linhas = [](const QSqlDatabase& banco, const char* tabela) {
        QSqlQuery q(banco);
        return q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))) && q.next()
            ? q.value(0).toInt()
            : -1;
    };
    for (const char* insercao : {"INSERT INTO ERRO (id_declaracao, Nu_Mensagem) VALUES (1, '000010')",
                                 "INSERT INTO CHAVES_TXT (Id_Declaracao, Co_Chave) VALUES (1, 'R01')",
                                 "INSERT INTO WRESUMO (In_Grupo, Va_Debito) VALUES ('01', 5)"}) {
        QSqlQuery q(bt.banco());
        QVERIFY2(q.exec(QLatin1String(insercao)), qPrintable(q.lastError().text()));
    }
    {
        // The second connection empties each work table, yet the first still sees its one row; its
        // own insert then shows 1 row only to itself.
        QSqlDatabase outra = bt.abreOutraConexao(QStringLiteral("outra_estacao"));
        QSqlQuery q(outra);
        for (const char* tabela : {"ERRO", "CHAVES_TXT", "WRESUMO"}) {
            QVERIFY2(q.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela))),
                     qPrintable(q.lastError().text()));
            QCOMPARE(linhas(bt.banco(), tabela), 1);
        }
        QVERIFY(q.exec(QStringLiteral("INSERT INTO ERRO (id_declaracao, Nu_Mensagem) VALUES (2, '000020')")));
        QCOMPARE(linhas(outra, "ERRO"), 1);
        // The handle goes out of scope with this block before removeDatabase, so the connection is
        // not still in use when removed.
        outra.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outra_estacao"));
    QSqlQuery q(bt.banco());
    // After the other station is gone, ERRO holds only this connection's row.
    QVERIFY(q.exec(QStringLiteral("SELECT Nu_Mensagem FROM ERRO")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("000010"));
    QVERIFY(!q.next());
}

QTEST_GUILESS_MAIN(TstMotor)
#include "tst_motor.moc"
