/*
 * Exercises GravaArquivoInteiro, which replaces the whole content of a file, and
 * DescartaTemporarios, which sweeps leftovers from a folder. A replacement must keep the old
 * permission bits and leave only the target file. A child process killed mid-write must leave the
 * old content and no extra or hidden file. The sweep must remove names made of a *.dec match, a
 * dot and six letters or digits, and keep the other names shown.
 */
#include "ArquivoInteiro.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class TstArquivoInteiro : public QObject {
    Q_OBJECT

    static QByteArray conteudo(const QString& caminho)
    {
        // A missing file reads as "(ausente)", so a lost file shows up plainly in the comparison.
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
    }

private slots:
    void substituiMantendoPermissoes()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("a.dec"));
        QVERIFY(GravaArquivoInteiro(caminho, "antigo"));
        QVERIFY(QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        QVERIFY(GravaArquivoInteiro(caminho, "novo"));
        QCOMPARE(conteudo(caminho), QByteArray("novo"));
        struct stat modo {};
        QCOMPARE(::stat(QFile::encodeName(caminho).constData(), &modo), 0);
        // 0640 is read and write for the owner and read for the group, the bits set before the
        // rewrite.
        QCOMPARE(modo.st_mode & 0777, 0640u);
        // Only the target remains, with no temporary left from the replacement.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{"a.dec"});
    }

    // A writer that dies in the middle (here from the file-size limit's
    // signal) leaves the old file whole and no temporary file beside it.
    void morteNoMeioNaoDeixaRastro()
    {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("a.dec"));
        QVERIFY(GravaArquivoInteiro(caminho, "antigo"));
        // Forking lets the file-size signal kill only the child, while the test process checks
        // what is left behind.
        const pid_t filho = ::fork();
        QVERIFY(filho >= 0);
        if (filho == 0) {
            // A 4096-byte limit with the default SIGXFSZ action makes the 1 MiB (1 << 20 bytes)
            // write kill the child instead of just failing the write.
            const rlimit limite{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limite);
            ::signal(SIGXFSZ, SIG_DFL);
            GravaArquivoInteiro(caminho, QByteArray(1 << 20, 'x'));
            ::_exit(0);
        }
        int situacao = 0;
        QCOMPARE(::waitpid(filho, &situacao, 0), filho);
        // The child must have died from the signal; reaching _exit(0) would mean the write never
        // went past the limit.
        QVERIFY(WIFSIGNALED(situacao));
        QCOMPARE(WTERMSIG(situacao), SIGXFSZ);
        QCOMPARE(conteudo(caminho), QByteArray("antigo"));
        // Hidden files are listed too, so a dot-named temporary would also be caught.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.dec"});
    }

    // What a kill between naming and renaming leaves is swept; a file of
    // another name stays.
    void descartaTemporarios()
    {
        QTemporaryDir pasta;
        // Every file, including the would-be leftovers, is made by the writer itself.
        for (const char* nome : {"a.dec", "a.dec.snVSTM", "b.dec.X1y2Z3", "a.dec.bak", "a.dec.abc-ef", "a.txt.snVSTM"})
            QVERIFY(GravaArquivoInteiro(pasta.filePath(QLatin1String(nome)), "x"));
        DescartaTemporarios(pasta.path(), QStringLiteral("*.dec"));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"a.dec", "a.dec.abc-ef", "a.dec.bak", "a.txt.snVSTM"}));
    }
};

QTEST_GUILESS_MAIN(TstArquivoInteiro)
#include "tst_arquivointeiro.moc"
