// Each writing command of the tool on a full disk (a file-size limit on the
// tool's process, whose writes then fail with EFBIG) and on a read-only
// database or target folder: a message in the program's words, the
// database unchanged to the byte, and no file left half-written.
#include "ApoioVerificacao.h"
#include "ArquivosImportacao.h"
#include "BancoTeste.h"
#include "Motor.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t Ninguem = 65534;

enum class Falta { Nenhuma, Espaco, BancoSomenteLeitura, PastaSomenteLeitura };

// Root writes through any permission: a read-only place is only read-only
// to the tool run as an unprivileged user.
bool RodaComoNinguem()
{
    return ::geteuid() == 0;
}

// Whether a child can drop to the unprivileged user and still run the tool
// (a container may refuse the drop; a clone in a private folder hides the tool).
bool PodeSerNinguem()
{
    const pid_t filho = ::fork();
    if (filho == 0)
        ::_exit(::setgroups(0, nullptr) == 0 && ::setgid(Ninguem) == 0 && ::setuid(Ninguem) == 0
                        && ::access(TAVO_CLI, X_OK) == 0
                    ? 0
                    : 1);
    int status = 0;
    ::waitpid(filho, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Execucao {
    int status = -1;
    QString texto; // stdout and stderr
};

Execucao Roda(const QStringList& argumentos, Falta falta, rlim_t limite = 0)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setChildProcessModifier([falta, limite] {
        if (falta == Falta::Espaco) {
            // Writes past the limit in any file fail, as on a full disk.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit tamanho{limite, limite};
            ::setrlimit(RLIMIT_FSIZE, &tamanho);
        } else if (falta != Falta::Nenhuma && RodaComoNinguem()) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(Ninguem) != 0 || ::setuid(Ninguem) != 0)
                ::_exit(127);
        }
    });
    p.start(QStringLiteral(TAVO_CLI), argumentos);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// Every file under a folder with its size; the lock file, which names its
// last holder, aside.
QStringList ArquivosSob(const QString& pasta)
{
    QStringList r;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileName() != QLatin1String("TAVOMensal36.lock"))
            r << it.filePath() + ' ' + QString::number(it.fileInfo().size());
    }
    r.sort();
    return r;
}

// Every row of every table: the database's content, whatever pages the
// engine rewrote to store the same rows (gravar stores its verification
// before it writes the file).
QStringList Conteudo(QSqlDatabase& banco)
{
    QStringList r;
    for (const QString& tabela : banco.tables()) {
        QSqlQuery q(banco);
        q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2").arg(tabela, MotorDe(banco).colunaLinha(banco, tabela)));
        while (q.next()) {
            QStringList campos{tabela};
            for (int i = 0; i < q.record().count(); ++i)
                campos << q.value(i).toString();
            r << campos.join('|');
        }
    }
    return r;
}

bool TornaAcessivel(const QString& pasta)
{
    bool ok = QFile::setPermissions(pasta, QFileDevice::Permissions(0x7777));
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ok = QFile::setPermissions(it.filePath(), it.fileInfo().isDir() ? QFileDevice::Permissions(0x7777)
                                                                          : QFileDevice::Permissions(0x6666))
            && ok;
    }
    return ok;
}

} // namespace

class TstSemEspaco : public QObject {
    Q_OBJECT
private slots:
    void comandoSemOndeGravar_data()
    {
        QTest::addColumn<QStringList>("argumentos"); // %A: a folder for inputs, %S: the target folder
        QTest::addColumn<int>("falta");
        QTest::addColumn<int>("limite"); // bytes any file may hold, on a full disk
        QTest::addColumn<QString>("texto");
        const QString es = QStringLiteral("Erro de entrada/saída no dispositivo.");
        const QString ro = QStringLiteral("Permissão negada: o arquivo está em uso ou protegido contra gravação.");
        const QString acesso = QStringLiteral("Erro de acesso ao caminho ou arquivo.");
        const int espaco = int(Falta::Espaco);
        const int bancoRo = int(Falta::BancoSomenteLeitura);
        const int pastaRo = int(Falta::PastaSomenteLeitura);
        const QStringList importar{"importar", "%A/TAVOMENSAL.TXT", "--substituir"};
        const QStringList restaurar{"restaurar", "%A", "--substituir"};
        const QStringList nova{"nova", "--cnpj", "11444777000161", "--mes", "201607"};
        const QStringList planilha{"importar-planilha", "%A/debitos.csv"};
        const QStringList gravar{"gravar", "--todas", "--substituir", "--pasta", "%S"};
        const QStringList copiar{"copiar", "--todas", "--substituir", "--pasta", "%S"};
        QTest::newRow("importar, disco cheio") << importar << espaco << 4096 << es;
        QTest::newRow("restaurar, disco cheio") << restaurar << espaco << 4096 << es;
        QTest::newRow("nova, disco cheio") << nova << espaco << 4096 << es;
        QTest::newRow("importar-planilha, disco cheio") << planilha << espaco << 4096 << es;
        QTest::newRow("gravar, disco cheio") << gravar << espaco << 4096 << es;
        QTest::newRow("copiar, disco cheio")
            << copiar << espaco << 512 << QStringLiteral("Não há espaço suficiente na unidade");
        QTest::newRow("importar, banco somente leitura") << importar << bancoRo << 0 << ro;
        QTest::newRow("restaurar, banco somente leitura") << restaurar << bancoRo << 0 << ro;
        QTest::newRow("nova, banco somente leitura") << nova << bancoRo << 0 << ro;
        QTest::newRow("importar-planilha, banco somente leitura") << planilha << bancoRo << 0 << ro;
        QTest::newRow("gravar, banco somente leitura") << gravar << bancoRo << 0 << ro;
        QTest::newRow("gravar, pasta somente leitura") << gravar << pastaRo << 0 << acesso;
        QTest::newRow("copiar, pasta somente leitura") << copiar << pastaRo << 0 << acesso;
    }

    void comandoSemOndeGravar()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(int, falta);
        QFETCH(int, limite);
        QFETCH(QString, texto);
        if (Falta(falta) != Falta::Espaco && RodaComoNinguem() && !PodeSerNinguem())
            QSKIP("run as root, and no child can run the tool as an unprivileged user (the machine refuses the "
                  "drop, or the build's folder is closed to other users)");

        // A declaration with no pendency, its backup and its written file
        // already made, then changed, so that each command has work to do.
        BancoTeste bt;
        // Within the 4096-byte limit only the database file outgrows it.
        const bool soNoBanco = Falta(falta) == Falta::BancoSomenteLeitura
            || (Falta(falta) == Falta::Espaco && limite == 4096);
        if (soNoBanco && !bt.endereco().isEmpty())
            QSKIP("a fault of the database file, only on the file: a server database is not written by the tool's "
                  "process");
        InsereDeclaracaoLimpa(bt.banco());
        QTemporaryDir entradas;
        QTemporaryDir destino;
        ArquivoTeste().grava(entradas.path());
        QFile csv(entradas.filePath(QStringLiteral("debitos.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("cnpj;mes;codigo;periodo;estabelecimento;incorporacao;valor\n"
                  "11222333000181;201606;2172-01;Junho / 2016;;;1.000,00\n");
        csv.close();
        const auto preparo = [&](const QStringList& a) {
            return Roda(QStringList(a) << QStringLiteral("--programa") << bt.pasta(), Falta::Nenhuma);
        };
        QVERIFY(TornaAcessivel(bt.pasta()) && TornaAcessivel(entradas.path()) && TornaAcessivel(destino.path()));
        QCOMPARE(preparo({"copiar", "--todas", "--pasta", entradas.path()}).status, 0);
        QCOMPARE(preparo({"gravar", "--todas", "--pasta", destino.path()}).status, 0);
        QVERIFY(QSqlQuery(bt.banco()).exec(QStringLiteral("UPDATE DECLARACAO SET No_Nome_Empresarial = 'OUTRO'")));
        QVERIFY(TornaAcessivel(bt.pasta()) && TornaAcessivel(entradas.path()));

        if (Falta(falta) == Falta::BancoSomenteLeitura)
            QVERIFY(QFile::setPermissions(bt.caminho(), QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                     | QFileDevice::ReadOther));
        if (Falta(falta) == Falta::PastaSomenteLeitura)
            QVERIFY(QFile::setPermissions(destino.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                              | QFileDevice::ReadOther | QFileDevice::ExeOther));
        const QStringList antes = Conteudo(bt.banco());
        const QStringList arquivosAntes = ArquivosSob(bt.pasta()) + ArquivosSob(destino.path());

        argumentos.replaceInStrings(QStringLiteral("%A"), entradas.path());
        argumentos.replaceInStrings(QStringLiteral("%S"), destino.path());
        const Execucao e = Roda(argumentos << QStringLiteral("--programa") << bt.pasta(), Falta(falta), rlim_t(limite));

        QVERIFY2(e.status == 1, qPrintable(QString::number(e.status) + ' ' + e.texto));
        QVERIFY2(e.texto.contains(texto), qPrintable(e.texto));
        QCOMPARE(Conteudo(bt.banco()), antes);
        QCOMPARE(ArquivosSob(bt.pasta()) + ArquivosSob(destino.path()), arquivosAntes);
        QFile::setPermissions(destino.path(), QFileDevice::Permissions(0x7700));
    }
};

QTEST_GUILESS_MAIN(TstSemEspaco)
#include "tst_semespaco.moc"
