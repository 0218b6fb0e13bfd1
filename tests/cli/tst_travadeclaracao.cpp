// Stations on one server database: each declaration is held by one station
// at a time, the others are told who holds it and change nothing; a station
// that dies lets go at once. On the file, the lock is always granted.
#include "ArquivosImportacao.h"
#include "BancoTeste.h"
#include "DeclaracaoTeste.h"
#include "GravaArquivoEntrega.h"
#include "PosseDeclaracao.h"
#include "Progresso.h"
#include "TravaDeclaracao.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// Outcome of one CLI run. status stays -1 unless the process exited normally, so a crash can never
// pass for the 0 or 1 that the tests expect.
struct Execucao {
    int status = -1;
    QString saida;
    QString erros;
};

// Appends --programa and the test database's folder to the given arguments. It then waits up to
// two minutes and returns the exit code with all of stdout and stderr decoded as UTF-8.
Execucao Roda(const BancoTeste& bt, QStringList argumentos)
{
    QProcess p;
    p.start(QStringLiteral(TAVO_CLI), argumentos << QStringLiteral("--programa") << bt.pasta());
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Holder name as the lock reports it, user@host. Every station in these tests runs on this
// machine, so only the user part tells them apart.
QString Estacao(const QString& usuario)
{
    return usuario + '@' + QSysInfo::machineHostName();
}

// Another program on the same database, as the system user usuario, holding
// the declaration from its start until it is killed or let go.
class OutraEstacao {
public:
    // Overrides USER so the helper's holder name becomes usuario@host, then passes the server
    // address and the declaration id. It waits up to 30 s for the first line: "segura" when the
    // helper got the lock, or "recusada: " plus the holder, as the tests compare. If no line
    // comes, resposta stays empty and any comparison against it fails.
    OutraEstacao(const BancoTeste& bt, qint64 idDeclaracao, const QString& usuario)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("USER"), usuario);
        m_processo.setProcessEnvironment(ambiente);
        m_processo.start(QStringLiteral(TAVO_SEGURA), {bt.endereco(), QString::number(idDeclaracao)});
        if (m_processo.waitForReadyRead(30000))
            resposta = QString::fromUtf8(m_processo.readLine()).trimmed();
    }
    // The helper's stdin is closed first and it gets 10 s to end by itself. Only after that is it
    // killed.
    ~OutraEstacao()
    {
        m_processo.closeWriteChannel();
        if (!m_processo.waitForFinished(10000))
            m_processo.kill();
        m_processo.waitForFinished(10000);
    }
    // Used to check that the server drops a lock when the holder's connection dies, without the
    // holder ever releasing it.
    void morre()
    {
        m_processo.kill(); // SIGKILL: no chance to let go
        m_processo.waitForFinished(10000);
    }

    // First line the helper printed, with surrounding whitespace trimmed.
    QString resposta;

private:
    QProcess m_processo;
};

// Returns -1 when the query fails or no row has that CNPJ.
qint64 IdDaDeclaracao(const QSqlDatabase& banco, const QString& cnpj)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT Id_Declaracao FROM DECLARACAO WHERE Nu_CNPJ = ?"));
    q.addBindValue(cnpj);
    return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
}

// Inserts a declaration with the given CNPJ and period and returns its id. The default period
// 201602 shows in refusal messages as "FEV 2016".
qint64 Declaracao(const QSqlDatabase& banco, const QString& cnpj = QStringLiteral("11222333000181"),
                  const QString& mofg = QStringLiteral("201602"))
{
    return InsereDeclaracao(banco, {{QStringLiteral("Nu_CNPJ"), cnpj},
                                    {QStringLiteral("In_mofg"), mofg},
                                    {QStringLiteral("No_Nome_Empresarial"), QStringLiteral("Indústria Ação Ltda")}});
}

// The declaration's row and the rows of the tables a run would change.
QString Retrato(const QSqlDatabase& banco, qint64 id)
{
    // Every column of the row is turned into text, then the row counts of the three tables are
    // appended, all joined by '|'. A changed value, or a row added or removed in any of those
    // tables, makes two snapshots differ.
    QStringList r;
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT * FROM DECLARACAO WHERE Id_Declaracao = ?"));
    q.addBindValue(id);
    q.exec();
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            r << q.value(i).toString();
    for (const char* tabela : {"DECLARACAO", "REPRESENTANTE_RESPONSAVEL", "DEBITO"})
        r << QString::number(ContaLinhas(banco, QLatin1String(tabela)));
    return r.join('|');
}

bool AlteraNome(const QSqlDatabase& banco, qint64 id)
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("UPDATE DECLARACAO SET No_Nome_Empresarial = 'Outro' WHERE Id_Declaracao = ?"));
    q.addBindValue(id);
    return q.exec();
}

} // namespace

class TstTravaDeclaracao : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A fresh database for each test function. An empty endereco means the file database,
        // where only tests whose names start with noArquivo run.
        m_bt = std::make_unique<BancoTeste>();
        if (m_bt->endereco().isEmpty() && !QByteArray(QTest::currentTestFunction()).startsWith("noArquivo"))
            QSKIP("on the file the running copy's lock holds every declaration");
    }
    void cleanup() { m_bt.reset(); }

    void noArquivoSempreConcedida()
    {
        // The converse skip: this test runs only on the file, where even a second connection gets
        // the lock and no holder is reported.
        if (!m_bt->endereco().isEmpty())
            QSKIP("the file's case");
        const qint64 id = Declaracao(m_bt->banco());
        QSqlDatabase outra = m_bt->abreOutraConexao(QStringLiteral("outra"));
        QVERIFY(TravaDeclaracao(m_bt->banco(), id).obtida);
        QVERIFY(TravaDeclaracao(outra, id).obtida);
        QCOMPARE(DetentorDeclaracao(outra, id), QString());
        outra.close();
    }

    void duasEstacoesDuasDeclaracoes()
    {
        QSqlDatabase& b = m_bt->banco();
        // Two declarations that differ in CNPJ and period are each held by a different station,
        // which shows that locking is per declaration and not per database.
        const qint64 a = Declaracao(b);
        const qint64 c = Declaracao(b, QStringLiteral("11444777000161"), QStringLiteral("201603"));
        OutraEstacao ana(*m_bt, a, QStringLiteral("ana"));
        OutraEstacao bia(*m_bt, c, QStringLiteral("bia"));
        QCOMPARE(ana.resposta, QStringLiteral("segura"));
        QCOMPARE(bia.resposta, QStringLiteral("segura"));
        QCOMPARE(DetentorDeclaracao(b, a), Estacao(QStringLiteral("ana")));
        QCOMPARE(DetentorDeclaracao(b, c), Estacao(QStringLiteral("bia")));
        // A third station is refused both, each with its holder.
        OutraEstacao caio(*m_bt, c, QStringLiteral("caio"));
        QCOMPARE(caio.resposta, QStringLiteral("recusada: ") + Estacao(QStringLiteral("bia")));
        // This process also asks for a, is refused, and is told that ana holds it.
        const ResultadoTrava r = TravaDeclaracao(b, a);
        QVERIFY(!r.obtida);
        QCOMPARE(r.detentor, Estacao(QStringLiteral("ana")));
    }

    // Every run that changes or writes a declaration leaves a held one as it is.
    void mesmaDeclaracaoRecusada_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::newRow("verificar") << QStringLiteral("verificar");
        QTest::newRow("gravar") << QStringLiteral("gravar");
        QTest::newRow("copiar") << QStringLiteral("copiar");
        QTest::newRow("importar") << QStringLiteral("importar");
        QTest::newRow("restaurar") << QStringLiteral("restaurar");
    }

    void mesmaDeclaracaoRecusada()
    {
        QFETCH(QString, comando);
        QSqlDatabase& b = m_bt->banco();
        QTemporaryDir pasta;
        QString arquivo;
        qint64 id = -1;
        // For importar, the declaration is created by importing a test file. The refused run later
        // imports that same file with --substituir over the held declaration.
        if (comando == QLatin1String("importar")) {
            arquivo = pasta.filePath(ArquivoTeste().grava(pasta.path()));
            const Execucao importada = Roda(*m_bt, {QStringLiteral("importar"), arquivo});
            QVERIFY2(importada.status == 0, qPrintable(importada.saida + importada.erros));
            id = IdDaDeclaracao(b, QStringLiteral("11222333000181"));
        } else {
            id = Declaracao(b);
        }
        if (comando == QLatin1String("restaurar")) {
            // For restaurar, every declaration is first backed up with copiar --todas. The first
            // .DBK file found under the folder is what the refused run tries to restore.
            const Execucao copia = Roda(*m_bt, {QStringLiteral("copiar"), QStringLiteral("--todas"),
                                                QStringLiteral("--pasta"), pasta.path()});
            QVERIFY2(copia.status == 0, qPrintable(copia.saida + copia.erros));
            QDirIterator copias(pasta.path(), {QStringLiteral("*.DBK")}, QDir::Files, QDirIterator::Subdirectories);
            QVERIFY2(copias.hasNext(), qPrintable(copia.saida + copia.erros));
            arquivo = copias.next();
        }
        // Snapshot taken before ana holds the declaration. The refused run must leave it exactly
        // equal.
        const QString retrato = Retrato(b, id);

        OutraEstacao ana(*m_bt, id, QStringLiteral("ana"));
        QCOMPARE(ana.resposta, QStringLiteral("segura"));
        const QString ocupada = QStringLiteral("Esta declaração está aberta por %1. Tente novamente quando ela for "
                                               "fechada nessa estação.")
                                    .arg(Estacao(QStringLiteral("ana")));
        QStringList argumentos{comando};
        // Without a file, the command works on --todas. With a file, --substituir makes the run
        // target the existing, held declaration.
        if (arquivo.isEmpty())
            argumentos << QStringLiteral("--todas");
        else
            argumentos << arquivo << QStringLiteral("--substituir");
        QTemporaryDir destino;
        // gravar and copiar write to their own folder, away from the folder that holds the backup
        // or import file.
        if (comando == QLatin1String("gravar") || comando == QLatin1String("copiar"))
            argumentos << QStringLiteral("--pasta") << destino.path();
        const Execucao e = Roda(*m_bt, argumentos);
        // Exit code 1 marks the refusal. On failure, both streams are printed.
        QVERIFY2(e.status == 1, qPrintable(e.saida + e.erros));
        // The refusal is a line of its own (the engine's driver may add warnings of its own).
        if (arquivo.isEmpty()) {
            // Runs over declarations report on stderr with the CNPJ formatted and the period
            // written as month and year, both taken from 11222333000181 and 201602.
            QVERIFY2(e.erros.split('\n').contains(QStringLiteral("11.222.333/0001-81 FEV 2016: ") + ocupada),
                     qPrintable(e.erros));
        } else {
            // Runs over a file report on stdout: the file path, then the import or restore
            // refusal, then the same message.
            const QString recusa = comando == QLatin1String("importar") ? QStringLiteral(": não importada: ")
                                                                         : QStringLiteral(": não restaurada: ");
            QVERIFY2(e.saida.split('\n').contains(arquivo + recusa + ocupada), qPrintable(e.saida));
        }
        // The data is unchanged and ana still holds the declaration.
        QCOMPARE(Retrato(b, id), retrato);
        QCOMPARE(DetentorDeclaracao(b, id), Estacao(QStringLiteral("ana")));
    }

    void gravacaoRecusadaNaoDeixaArquivo()
    {
        const qint64 id = Declaracao(m_bt->banco());
        OutraEstacao ana(*m_bt, id, QStringLiteral("ana"));
        QTemporaryDir destino;
        const QString caminho = destino.filePath(QStringLiteral("x.dec"));
        ProgressoNulo progresso;
        // Called directly, the write must refuse, name ana in its message, and create no file at
        // the path.
        const ResultadoArquivoEntrega r = GravaArquivoEntrega(m_bt->banco(), id, caminho, progresso);
        QVERIFY(!r.gravado);
        QVERIFY(r.mensagem.contains(Estacao(QStringLiteral("ana"))));
        QVERIFY(!QFile::exists(caminho));
    }

    // Opened while another holds it, the declaration is read only: the
    // connection refuses writes until it is closed.
    void consultaNaoGrava()
    {
        QSqlDatabase& b = m_bt->banco();
        const qint64 id = Declaracao(b);
        OutraEstacao ana(*m_bt, id, QStringLiteral("ana"));
        PosseDeclaracao posse;
        const ResultadoTrava r = posse.abre(b, id);
        QVERIFY(!r.obtida);
        QCOMPARE(r.detentor, Estacao(QStringLiteral("ana")));
        // A failed abre by itself does not make the connection read only; only abreParaConsulta
        // does.
        QVERIFY(!posse.somenteConsulta());
        posse.abreParaConsulta(b, id);
        QVERIFY(posse.somenteConsulta());
        // While read only, writes on this connection fail.
        QVERIFY(!AlteraNome(b, id));
        // acompanha with 0 ends the read-only mode, after which the same update succeeds.
        posse.acompanha(b, 0);
        QVERIFY(!posse.somenteConsulta());
        QVERIFY(AlteraNome(b, id));
    }

    void estacaoMortaLibera()
    {
        QSqlDatabase& b = m_bt->banco();
        const qint64 id = Declaracao(b);
        OutraEstacao ana(*m_bt, id, QStringLiteral("ana"));
        QCOMPARE(ana.resposta, QStringLiteral("segura"));
        // Checked before the kill, so the later success cannot come from a lock that was never
        // held.
        QVERIFY(!TravaDeclaracao(b, id).obtida);
        ana.morre();
        // The server sees the connection close with the process: no wait for a timeout.
        QElapsedTimer relogio;
        relogio.start();
        bool obtida = false;
        // Polls every 20 ms for up to 2 s. A lock kept until some server timeout would exceed that
        // and fail the test.
        while (!(obtida = TravaDeclaracao(b, id).obtida) && relogio.elapsed() < 2000)
            QTest::qWait(20);
        QVERIFY2(obtida, "the dead station's lock stayed");
        // Logs the real release delay in the test output.
        qInfo() << "freed after" << relogio.elapsed() << "ms";
        // The test now holds the lock itself, so it releases it before cleanup destroys the
        // database.
        LiberaDeclaracao(b, id);
    }

private:
    std::unique_ptr<BancoTeste> m_bt;
};

QTEST_GUILESS_MAIN(TstTravaDeclaracao)
#include "tst_travadeclaracao.moc"
