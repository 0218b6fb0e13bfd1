// The single running copy's lock under the faults users meet: a lock file
// left empty or owned by a process that was killed must not keep the next
// start out; a live holder keeps it out and is named.
#include "TravaPasta.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child process that takes the folder's lock as the given program and
// waits; it is told to die with SIGKILL, as a crash or a power cut would.
class Dono {
public:
    Dono(const QString& pasta, const QString& programa)
    {
        int canal[2];
        if (::pipe(canal) != 0)
            qFatal("pipe");
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(canal[0]);
            TravaPasta trava;
            const char pronto = trava.reserva(pasta, programa) ? '1' : '0';
            (void)::write(canal[1], &pronto, 1);
            for (;;)
                ::pause();
        }
        ::close(canal[1]);
        char pronto = '0';
        m_reservou = ::read(canal[0], &pronto, 1) == 1 && pronto == '1';
        ::close(canal[0]);
    }
    ~Dono() { mata(); }
    bool reservou() const { return m_reservou; }
    pid_t pid() const { return m_pid; }
    void mata()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_reservou = false;
};

} // namespace

class TstTravaPasta : public QObject {
    Q_OBJECT
private slots:
    void arquivoVazioNaoTrava()
    {
        QTemporaryDir pasta;
        QFile vazio(pasta.filePath(QStringLiteral("TAVOMensal36.lock")));
        QVERIFY(vazio.open(QIODevice::WriteOnly));
        vazio.close();
        TravaPasta trava;
        QVERIFY(trava.reserva(pasta.path(), QStringLiteral("tavo")));
    }

    void donoVivoTravaEDonoMortoNao_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("descricao");
        QTest::newRow("ferramenta") << "tavo" << "ferramenta tavo, processo ";
        QTest::newRow("janelas") << "TAVOMensal36" << "programa de janelas, processo ";
    }

    void donoVivoTravaEDonoMortoNao()
    {
        QFETCH(QString, programa);
        QFETCH(QString, descricao);
        QTemporaryDir pasta;
        Dono dono(pasta.path(), programa);
        QVERIFY(dono.reservou());
        {
            TravaPasta outra;
            QVERIFY(!outra.reserva(pasta.path(), QStringLiteral("tavo")));
            QCOMPARE(DescreveDono(outra.dono()), descricao + QString::number(dono.pid()));
        }
        dono.mata();
        TravaPasta depois;
        QVERIFY(depois.reserva(pasta.path(), QStringLiteral("tavo")));
        TravaPasta segunda;
        QVERIFY(!segunda.reserva(pasta.path(), QStringLiteral("tavo")));
        QCOMPARE(DescreveDono(segunda.dono()), QStringLiteral("ferramenta tavo, processo ") + QString::number(::getpid()));
    }

    // In a folder the user cannot write: without a lock file nothing can be
    // written there and the lock is not needed; a live holder's file still
    // keeps the user out through a read-only descriptor.
    void pastaSomenteLeitura()
    {
        QTemporaryDir pasta;
        QVERIFY(QFile::setPermissions(pasta.path(), QFileDevice::Permissions(0x5555)));
        // Root writes through permissions: the attempt runs as nobody then.
        const auto reservaSemEscrita = [&] {
            const pid_t filho = ::fork();
            if (filho == 0) {
                if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                    ::_exit(3);
                TravaPasta trava;
                ::_exit(trava.reserva(pasta.path(), QStringLiteral("tavo")) ? 0 : 1);
            }
            int status = 0;
            ::waitpid(filho, &status, 0);
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        };
        const int semArquivo = reservaSemEscrita();
        if (semArquivo == 3)
            QSKIP("run as root, and this machine lets no child drop to an unprivileged user");
        QCOMPARE(semArquivo, 0);

        QVERIFY(QFile::setPermissions(pasta.path(), QFileDevice::Permissions(0x7755)));
        Dono dono(pasta.path(), QStringLiteral("TAVOMensal36"));
        QVERIFY(dono.reservou());
        QVERIFY(QFile::setPermissions(pasta.filePath(QStringLiteral("TAVOMensal36.lock")),
                                      QFileDevice::Permissions(0x6444)));
        QVERIFY(QFile::setPermissions(pasta.path(), QFileDevice::Permissions(0x5555)));
        QCOMPARE(reservaSemEscrita(), 1);
        dono.mata();
        QCOMPARE(reservaSemEscrita(), 0);
        QFile::setPermissions(pasta.path(), QFileDevice::Permissions(0x7700));
    }

    void donoIlegivelNaoENomeado_data()
    {
        QTest::addColumn<QString>("dono");
        QTest::newRow("vazio") << "";
        QTest::newRow("outro programa") << "tst_tavo 12";
        QTest::newRow("sem processo") << "tavo";
        QTest::newRow("processo inválido") << "tavo -3";
    }

    void donoIlegivelNaoENomeado()
    {
        QFETCH(QString, dono);
        QVERIFY(DescreveDono(dono).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstTravaPasta)
#include "tst_travapasta.moc"
