#include "Banco.h"
#include "BancoTeste.h"
#include "LoteComandos.h"
#include "Transacao.h"

#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <QtTest>
#include <cstdio>

namespace {

const QString ArgumentoFilho = QStringLiteral("--escreve-e-espera");

bool insere(const QSqlDatabase& banco, const QString& nome)
{
    QSqlQuery q(banco);
    q.prepare("INSERT INTO DECLARACAO (Nu_CNPJ, No_Nome_Empresarial) VALUES ('11222333000181', ?)");
    q.addBindValue(nome);
    return q.exec();
}

QStringList nomes(const QSqlDatabase& banco)
{
    QStringList r;
    QSqlQuery q("SELECT No_Nome_Empresarial FROM DECLARACAO ORDER BY Id_Declaracao", banco);
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Opens a guard at each depth from nivel to 3, writing one row before and one
// after the inner level; each level confirms when its letter in confirma is "S".
void nivel(const QSqlDatabase& banco, int n, const QString& confirma)
{
    Transacao t(banco);
    QVERIFY(t.aberta());
    QVERIFY(insere(banco, QString::number(n) + "a"));
    if (n < 3)
        nivel(banco, n + 1, confirma);
    QVERIFY(insere(banco, QString::number(n) + "d"));
    if (confirma[n - 1] == 'S')
        QVERIFY(t.confirma());
}

// The helper process of the crash test: writes inside an outer and a
// confirmed inner guard, says how many rows it sees, and waits to be killed.
// lugar is the database file or a server database's URL.
int escreveEEspera(const QString& lugar)
{
    const std::optional<EnderecoServidor> servidor = InterpretaEnderecoBanco(lugar).servidor;
    QSqlDatabase banco = servidor ? AbreConexaoServidor(*servidor, QStringLiteral("filho"))
                                  : AbreConexao(lugar, QStringLiteral("filho"));
    // A one-page cache forces the changed pages out to the file before the
    // commit, so only the journal can put the file back.
    if (!servidor)
        QSqlQuery(banco).exec("PRAGMA cache_size = 1");
    Transacao externa(banco);
    for (int i = 0; i < 200; ++i)
        insere(banco, QString(100, 'e'));
    {
        Transacao interna(banco);
        for (int i = 0; i < 200; ++i)
            insere(banco, QString(100, 'i'));
        interna.confirma();
    }
    std::printf("%d\n", int(nomes(banco).size()));
    std::fflush(stdout);
    for (;;)
        QThread::sleep(60);
}

} // namespace

class TstTransacao : public QObject {
    Q_OBJECT

private slots:
    void aninhamento_data()
    {
        QTest::addColumn<QString>("confirma"); // levels 1, 2, 3
        QTest::addColumn<bool>("emLote");      // inside a batch, whose savepoint statements are kept
        QTest::addColumn<QStringList>("ficam");
        QTest::newRow("all confirm") << "SSS" << false << QStringList{"1a", "2a", "3a", "3d", "2d", "1d"};
        QTest::newRow("inner gives up: only its part is undone")
            << "SSN" << false << QStringList{"1a", "2a", "2d", "1d"};
        QTest::newRow("middle gives up: with the inner part it confirmed")
            << "SNS" << false << QStringList{"1a", "1d"};
        QTest::newRow("outer gives up: everything is undone") << "NSS" << false << QStringList{};
        QTest::newRow("batch, all confirm") << "SSS" << true << QStringList{"1a", "2a", "3a", "3d", "2d", "1d"};
        QTest::newRow("batch, inner gives up") << "SSN" << true << QStringList{"1a", "2a", "2d", "1d"};
        QTest::newRow("batch, middle gives up") << "SNS" << true << QStringList{"1a", "1d"};
    }
    void aninhamento()
    {
        QFETCH(QString, confirma);
        QFETCH(bool, emLote);
        QFETCH(QStringList, ficam);
        BancoTeste bt;
        {
            std::optional<LoteComandos> lote;
            if (emLote) {
                lote.emplace(bt.banco());
                // Every level given up first, so that the run below reuses
                // each kept savepoint statement.
                nivel(bt.banco(), 1, "NNN");
            }
            nivel(bt.banco(), 1, confirma);
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(nomes(bt.banco()), ficam);
        // What stays is committed: another connection sees it, and the
        // connection takes a new outer transaction.
        {
            QSqlDatabase outra = bt.abreOutraConexao(QStringLiteral("outra"));
            QCOMPARE(nomes(outra), ficam);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));
        Transacao nova(bt.banco());
        QVERIFY(nova.aberta());
        QVERIFY(insere(bt.banco(), "nova"));
        QVERIFY(nova.confirma());
        QVERIFY(QSqlQuery(bt.banco()).exec("BEGIN")); // no transaction was left open
        QVERIFY(QSqlQuery(bt.banco()).exec("ROLLBACK"));
    }

    void copiasDaConexaoCompartilhamANivel()
    {
        BancoTeste bt;
        Transacao externa(bt.banco());
        QSqlDatabase copia = QSqlDatabase::database(bt.banco().connectionName());
        {
            Transacao interna(copia);
            QVERIFY(interna.aberta());
            QVERIFY(insere(copia, "interna"));
            QVERIFY(interna.confirma());
        }
        QVERIFY(externa.confirma());
        QCOMPARE(nomes(bt.banco()), QStringList{"interna"});
    }

    void mortoNoMeioDaTransacaoDeixaOBancoComoEstava()
    {
        BancoTeste bt;
        QVERIFY(insere(bt.banco(), "anterior"));
        QProcess filho;
        const bool noArquivo = bt.endereco().isEmpty();
        filho.start(QCoreApplication::applicationFilePath(),
                    {ArgumentoFilho, noArquivo ? bt.caminho() : bt.endereco()});
        QVERIFY(filho.waitForStarted());
        QVERIFY(filho.waitForReadyRead(30000));
        QCOMPARE(filho.readLine().trimmed().toInt(), 401); // its rows were written
        filho.kill(); // SIGKILL: no destructor, no rollback
        QVERIFY(filho.waitForFinished());
        QCOMPARE(filho.exitStatus(), QProcess::CrashExit);
        // The file holds its unfinished pages; a server drops the dead connection's transaction.
        QVERIFY(!noArquivo || QFileInfo(bt.caminho() + "-journal").size() > 0);

        QTRY_COMPARE(nomes(bt.banco()), QStringList{"anterior"});
        if (!noArquivo)
            return;
        QSqlQuery integridade("PRAGMA integrity_check", bt.banco());
        QVERIFY(integridade.next());
        QCOMPARE(integridade.value(0).toString(), QStringLiteral("ok"));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && ArgumentoFilho == QLatin1String(argv[1]))
        return escreveEEspera(QString::fromLocal8Bit(argv[2]));
    TstTransacao teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_transacao.moc"
