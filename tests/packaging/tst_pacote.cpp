// The Debian package of the tree the suite built, unpacked into a temporary
// root (dpkg -x) and run as an ordinary user whose HOME is a temporary
// folder: the menu entry's command starts the program, which makes the data
// folder and takes its lock there; the tool restores a declaration into it
// (from a backup the same tool made of another program folder, named with
// --programa), writes it for delivery and backs it up; nothing under the
// unpacked tree changes. The slots run in order, each on what the one before left.
#include "ApoioVerificacao.h"
#include "BancoTeste.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

// The unprivileged account of a Debian system, for a suite run as root.
constexpr uid_t Ninguem = 65534;

struct Execucao {
    int status = -1;
    QString saida;
    QString erros;
};

Execucao Espera(QProcess& p, int milissegundos = 120000)
{
    p.waitForFinished(milissegundos);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Every entry under a folder: kind, permissions, and the bytes of a file or
// the target of a link.
QMap<QString, QByteArray> Arvore(const QString& raiz)
{
    QMap<QString, QByteArray> r;
    QDirIterator it(raiz, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo e(it.next());
        QByteArray marca = QByteArray::number(int(e.permissions()), 16) + ' ';
        if (e.isSymLink()) {
            marca += "-> " + e.symLinkTarget().toUtf8();
        } else if (e.isFile()) {
            QFile f(e.filePath());
            marca += f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex()
                                                 : QByteArray("ilegível");
        } else {
            marca += "pasta";
        }
        r.insert(e.filePath(), marca);
    }
    return r;
}

} // namespace

class TstPacote : public QObject {
    Q_OBJECT

    QTemporaryDir m_temporaria;
    QString m_raiz;  // where the package is unpacked
    QString m_casa;  // the user's HOME
    QString m_dados; // the data folder the program must make
    QStringList m_comoUsuario;
    QMap<QString, QByteArray> m_arvore;

    // A bare environment with the unpacked commands first on the path.
    QProcessEnvironment ambiente() const
    {
        QProcessEnvironment r;
        r.insert(QStringLiteral("HOME"), m_casa);
        r.insert(QStringLiteral("PATH"), m_raiz + QStringLiteral("/usr/bin:/usr/bin:/bin"));
        r.insert(QStringLiteral("LANG"), QStringLiteral("pt_BR.UTF-8"));
        r.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return r;
    }

    // A command of the unpacked package, run as the ordinary user.
    void prepara(QProcess& p, const QString& comando, const QStringList& argumentos) const
    {
        p.setProcessEnvironment(ambiente());
        const QStringList chamada = m_comoUsuario + QStringList{m_raiz + QStringLiteral("/usr/bin/") + comando} + argumentos;
        p.setProgram(chamada.first());
        p.setArguments(chamada.mid(1));
    }

    Execucao tavo(const QStringList& argumentos) const
    {
        QProcess p;
        prepara(p, QStringLiteral("tavo"), argumentos);
        p.start();
        return Espera(p);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_temporaria.isValid());
        // The user must reach into the temporary folder.
        QFile::setPermissions(m_temporaria.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                       | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                       | QFile::ExeOther);
        QProcess montagem;
        montagem.start(QStringLiteral("bash"), {QStringLiteral(TAVO_SOURCE_DIR "/scripts/make-deb.sh"),
                                                QStringLiteral(TAVO_BUILD_DIR), m_temporaria.filePath("saida")});
        const Execucao e = Espera(montagem, 600000);
        QVERIFY2(e.status == 0, qPrintable(e.erros));
        const QString pacote = e.saida.trimmed();
        QVERIFY2(QFileInfo(pacote).fileName().startsWith(QLatin1String("tavo-mensal36_")), qPrintable(pacote));

        m_raiz = m_temporaria.filePath(QStringLiteral("raiz"));
        QCOMPARE(QProcess::execute(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), pacote, m_raiz}), 0);
        m_casa = m_temporaria.filePath(QStringLiteral("casa"));
        QVERIFY(QDir().mkpath(m_casa));
        m_dados = m_casa + QStringLiteral("/.local/share/TAVOMensal36");
        if (geteuid() == 0) {
            // Unpacked by root, the tree belongs to root as installed; the user is another.
            QCOMPARE(chown(QFile::encodeName(m_casa).constData(), Ninguem, Ninguem), 0);
            m_comoUsuario = {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(Ninguem),
                             QStringLiteral("--regid=%1").arg(Ninguem), QStringLiteral("--clear-groups"),
                             QStringLiteral("--")};
        } else {
            // The user is the owner: the tree is made read-only, as installed.
            QCOMPARE(QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a-w"), m_raiz}),
                     0);
        }
        m_arvore = Arvore(m_raiz);
        QVERIFY(m_arvore.contains(m_raiz + QStringLiteral("/usr/lib/tavo-mensal36/semente/TAVOMensal36.mdb")));
    }

    void cleanupTestCase()
    {
        if (!m_raiz.isEmpty() && geteuid() != 0)
            QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), m_raiz});
    }

    // The menu entry's command: the program makes the data folder from the
    // seed, holds its lock there, and the tool, on the same data, waits its turn.
    void programaDeJanelasFazAPastaDeDados()
    {
        QProcess janela;
        prepara(janela, QStringLiteral("tavo-mensal36"), {});
        janela.start();
        QVERIFY(janela.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_dados + QStringLiteral("/Declaracoes Gravadas")).isDir()
                                     || janela.state() == QProcess::NotRunning,
                                 90000);
        QVERIFY2(janela.state() == QProcess::Running, qPrintable(QString::fromUtf8(janela.readAllStandardError())));
        for (const char* nome : {"TAVOMensal36.mdb", "TAVOMensal36.mdw", "TAVOMensal36.ini", "TAVOMensal36.lock"})
            QVERIFY2(QFileInfo::exists(m_dados + '/' + QLatin1String(nome)), nome);
        QCOMPARE(QFileInfo(m_dados).permissions() & 0x0077, QFileDevice::Permissions());

        const Execucao ocupado = tavo({QStringLiteral("listar")});
        QCOMPARE(ocupado.status, 2);
        QVERIFY2(ocupado.erros.contains(QStringLiteral("em uso")), qPrintable(ocupado.erros));

        janela.terminate();
        QVERIFY(janela.waitForFinished(30000));
    }

    // The tool on the same data folder: a clean declaration restored from a
    // backup is listed, written for delivery under the data folder and
    // backed up again there.
    void declaracaoNaPastaDeDados()
    {
        const QString entrada = m_temporaria.filePath(QStringLiteral("entrada"));
        QVERIFY(QDir().mkpath(entrada));
        {
            BancoTeste outraPasta;
            InsereDeclaracaoLimpa(outraPasta.banco());
            QProcess copia;
            copia.setProcessEnvironment(ambiente());
            copia.start(m_raiz + QStringLiteral("/usr/bin/tavo"),
                        {QStringLiteral("copiar"), QStringLiteral("--todas"), QStringLiteral("--pasta"), entrada,
                         QStringLiteral("--programa"), outraPasta.pasta()});
            const Execucao e = Espera(copia);
            QVERIFY2(e.status == 0, qPrintable(e.saida + e.erros));
        }

        const Execucao restauracao = tavo({QStringLiteral("restaurar"), entrada});
        QVERIFY2(restauracao.status == 0, qPrintable(restauracao.saida + restauracao.erros));
        const Execucao lista = tavo({QStringLiteral("listar")});
        QCOMPARE(lista.status, 0);
        QVERIFY2(lista.saida.startsWith(QStringLiteral("11.222.333/0001-81  JUN 2016")), qPrintable(lista.saida));

        const Execucao gravacao = tavo({QStringLiteral("gravar"), QStringLiteral("--todas")});
        QVERIFY2(gravacao.status == 0, qPrintable(gravacao.saida + gravacao.erros));
        const QString gravadas = m_dados + QStringLiteral("/Declaracoes Gravadas/");
        QVERIFY2(gravacao.saida.contains(QStringLiteral(": gravada em ") + gravadas), qPrintable(gravacao.saida));
        QDirIterator decs(gravadas, {QStringLiteral("*.dec")}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(decs.hasNext());

        const Execucao copia = tavo({QStringLiteral("copiar"), QStringLiteral("--todas"), QStringLiteral("--pasta"), m_dados});
        QVERIFY2(copia.status == 0, qPrintable(copia.saida + copia.erros));
        QCOMPARE(QDir(m_dados + QStringLiteral("/11222333")).entryList({QStringLiteral("*.DBK")}, QDir::Files).size(), 1);
    }

    // tavo <Tab> and the options of a command, from the installed completion.
    void completacao_data()
    {
        QTest::addColumn<QString>("palavras");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("comandos") << QStringLiteral("tavo ''")
                                  << QStringList{"listar",  "verificar",         "gravar", "imprimir",
                                                 "copiar",  "restaurar",         "importar",
                                                 "importar-planilha", "nova", "situacao", "migrar", "--help"};
        QTest::newRow("opções de gravar") << QStringLiteral("tavo gravar --")
                                          << QStringList{"--cnpj", "--mes", "--todas", "--pasta", "--substituir",
                                                         "--programa", "--banco", "--help"};
        QTest::newRow("formatos") << QStringLiteral("tavo verificar --formato ''")
                                  << QStringList{"texto", "csv", "json"};
        QTest::newRow("relatórios") << QStringLiteral("tavo imprimir ''")
                                    << QStringList{"declaracao", "pendencias", "codigos"};
    }
    void completacao()
    {
        QFETCH(QString, palavras);
        QFETCH(QStringList, esperadas);
        QProcess bash;
        bash.setProcessEnvironment(ambiente());
        bash.setProgram(QStringLiteral("bash"));
        bash.setArguments({QStringLiteral("-c"),
                           QStringLiteral("source \"$0\"; COMP_WORDS=(%1); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
                                          "_tavo; printf '%s\\n' \"${COMPREPLY[@]}\"")
                               .arg(palavras),
                           m_raiz + QStringLiteral("/usr/share/bash-completion/completions/tavo")});
        bash.start();
        const Execucao e = Espera(bash);
        QCOMPARE(e.status, 0);
        QStringList obtidas = e.saida.split('\n', Qt::SkipEmptyParts);
        obtidas.sort();
        esperadas.sort();
        QCOMPARE(obtidas, esperadas);
    }

    void arvoreInstaladaIntocada() { QCOMPARE(Arvore(m_raiz), m_arvore); }
};

QTEST_GUILESS_MAIN(TstPacote)
#include "tst_pacote.moc"
