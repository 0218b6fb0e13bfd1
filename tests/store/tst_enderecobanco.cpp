// Where the database is: the "Banco" setting and the tool's --banco take a
// server URL only when it is whole and valid, and never a password.
#include "Banco.h"
#include "EnderecoBanco.h"
#include "EstadoPrograma.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Tests InterpretaEnderecoBanco, which turns a server URL into its parts or an error reason, and
// ConfiguraBanco, which chooses the database from the data folder's settings or an explicit URL.
class TstEnderecoBanco : public QObject {
    Q_OBJECT
private slots:
    void enderecosBons_data();
    void enderecosBons();
    void enderecosRuins_data();
    void enderecosRuins();
    void configuracaoDaPasta();
};

// Each row gives a URL, its expected parts and the canonical text that texto() rebuilds. The port
// defaults to 5432 and is always written back out, IPv6 hosts keep their brackets, and 65535 is
// still accepted.
void TstEnderecoBanco::enderecosBons_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("maquina");
    QTest::addColumn<int>("porta");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("texto");

    QTest::newRow("completo") << "postgresql://ana@escritorio.local:5433/tavo_2016" << "ana" << "escritorio.local"
                              << 5433 << "tavo_2016" << "postgresql://ana@escritorio.local:5433/tavo_2016";
    QTest::newRow("porta padrão") << "postgresql://ana@servidor/tavo" << "ana" << "servidor" << 5432 << "tavo"
                                  << "postgresql://ana@servidor:5432/tavo";
    QTest::newRow("ipv4") << "postgresql://contador.2@192.168.0.10:5432/Escritorio" << "contador.2"
                          << "192.168.0.10" << 5432 << "Escritorio" << "postgresql://contador.2@192.168.0.10:5432/Escritorio";
    QTest::newRow("ipv6") << "postgresql://ana@[::1]:6000/tavo" << "ana" << "[::1]" << 6000 << "tavo"
                          << "postgresql://ana@[::1]:6000/tavo";
    QTest::newRow("porta máxima") << "postgresql://ana@h:65535/b" << "ana" << "h" << 65535 << "b"
                                  << "postgresql://ana@h:65535/b";
}

// QTEST compares each parsed field with the data column of the same name.
void TstEnderecoBanco::enderecosBons()
{
    QFETCH(QString, url);
    const ResultadoEndereco r = InterpretaEnderecoBanco(url);
    QVERIFY2(r.ok(), qPrintable(r.erro));
    QVERIFY(r.servidor);
    QTEST(r.servidor->usuario, "usuario");
    QTEST(r.servidor->maquina, "maquina");
    QTEST(r.servidor->porta, "porta");
    QTEST(r.servidor->banco, "banco");
    QTEST(r.servidor->texto(), "texto");
}

// Reasons name the failing part. The general form is given for a wrong or upper-case scheme, a
// file path, or a missing user or database. Ports must be digits from 1 to 65535 with no leading
// zero. Hosts refuse underscores, trailing hyphens in a label, bad IPv4 and unbracketed IPv6.
// Database names refuse queries, slashes, semicolons, a leading digit and trailing spaces.
void TstEnderecoBanco::enderecosRuins_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("motivo");

    const QString forma = QStringLiteral("use postgresql://usuário@máquina:porta/banco");
    QTest::newRow("outro esquema") << "postgres://ana@h/b" << forma;
    QTest::newRow("maiúsculas no esquema") << "POSTGRESQL://ana@h/b" << forma;
    QTest::newRow("caminho de arquivo") << "/home/ana/TAVOMensal36.mdb" << forma;
    QTest::newRow("sem usuário") << "postgresql://h:5432/b" << forma;
    QTest::newRow("sem banco") << "postgresql://ana@h:5432" << forma;
    QTest::newRow("usuário vazio") << "postgresql://@h/b" << "usuário";
    QTest::newRow("usuário com espaço") << "postgresql://ana maria@h/b" << "usuário";
    QTest::newRow("usuário com aspas") << "postgresql://an'a@h/b" << "usuário";
    // Even an empty password after the colon is refused with the same reason.
    QTest::newRow("senha") << "postgresql://ana:segredo@h/b"
                           << "a senha não vai no endereço; use ~/.pgpass ou PGPASSWORD";
    QTest::newRow("senha vazia") << "postgresql://ana:@h/b"
                                 << "a senha não vai no endereço; use ~/.pgpass ou PGPASSWORD";
    QTest::newRow("porta zero") << "postgresql://ana@h:0/b" << "porta";
    QTest::newRow("porta grande") << "postgresql://ana@h:65536/b" << "porta";
    QTest::newRow("porta vazia") << "postgresql://ana@h:/b" << "porta";
    QTest::newRow("porta com letra") << "postgresql://ana@h:54a/b" << "porta";
    QTest::newRow("porta com zero à esquerda") << "postgresql://ana@h:05432/b" << "porta";
    QTest::newRow("máquina vazia") << "postgresql://ana@/b" << "máquina";
    QTest::newRow("máquina com sublinhado") << "postgresql://ana@meu_servidor/b" << "máquina";
    QTest::newRow("hífen no fim do rótulo") << "postgresql://ana@servidor-.local/b" << "máquina";
    QTest::newRow("ipv4 fora da faixa") << "postgresql://ana@192.168.0.256/b" << "máquina";
    QTest::newRow("ipv4 curto") << "postgresql://ana@10.0.1/b" << "máquina";
    QTest::newRow("ipv6 sem colchetes") << "postgresql://ana@::1/b" << "máquina";
    QTest::newRow("banco vazio") << "postgresql://ana@h/" << "nome do banco";
    QTest::newRow("banco com consulta") << "postgresql://ana@h/b?sslmode=disable" << "nome do banco";
    QTest::newRow("banco com barra") << "postgresql://ana@h/b/c" << "nome do banco";
    QTest::newRow("banco com ponto e vírgula") << "postgresql://ana@h/b;DROP" << "nome do banco";
    QTest::newRow("banco começa com dígito") << "postgresql://ana@h/2016" << "nome do banco";
    QTest::newRow("espaço no fim") << "postgresql://ana@h/b " << "nome do banco";
}

void TstEnderecoBanco::enderecosRuins()
{
    QFETCH(QString, url);
    QFETCH(QString, motivo);
    // The error is checked in full, prefix included, and no server may be set.
    const ResultadoEndereco r = InterpretaEnderecoBanco(url);
    QVERIFY(!r.servidor);
    QCOMPARE(r.erro, QStringLiteral("endereço do banco inválido: ") + motivo);
    // The text itself may hold a password: it never shows in the reason.
    QVERIFY(!r.erro.contains(QLatin1String("segredo")));
}

// One EstadoPrograma goes through every step in turn. The first two steps have no settings file
// and then an empty Banco setting. Both return no error and leave Servidor unset, meaning the data
// folder's own file is used.
void TstEnderecoBanco::configuracaoDaPasta()
{
    // The temporary folder and the settings file written into it are removed when the test ends.
    QTemporaryDir pasta;
    EstadoPrograma estado;
    estado.PastaDados = pasta.path();
    QVERIFY(ConfiguraBanco(estado).isEmpty());
    QVERIFY2(!estado.Servidor, "no setting: the data folder's file");

    {
        // Each QSettings lives in its own block, so its destructor writes the file before
        // ConfiguraBanco reads it.
        QSettings configuracao(pasta.filePath(NomeArquivoContas), QSettings::IniFormat);
        configuracao.setValue(QStringLiteral("Banco"), QString());
    }
    QVERIFY(ConfiguraBanco(estado).isEmpty());
    QVERIFY(!estado.Servidor);

    {
        QSettings configuracao(pasta.filePath(NomeArquivoContas), QSettings::IniFormat);
        configuracao.setValue(QStringLiteral("Banco"), QStringLiteral("postgresql://ana@servidor:5432/escritorio"));
    }
    QVERIFY(ConfiguraBanco(estado).isEmpty());
    QVERIFY(estado.Servidor);
    QCOMPARE(estado.Servidor->texto(), QStringLiteral("postgresql://ana@servidor:5432/escritorio"));

    // The tool's --banco wins over the setting.
    QVERIFY(ConfiguraBanco(estado, QStringLiteral("postgresql://beto@outro/tavo")).isEmpty());
    // The explicit URL replaces the server set from the setting just before.
    QCOMPARE(estado.Servidor->usuario, QStringLiteral("beto"));

    {
        QSettings configuracao(pasta.filePath(NomeArquivoContas), QSettings::IniFormat);
        configuracao.setValue(QStringLiteral("Banco"), QStringLiteral("postgresql://ana:x@servidor/escritorio"));
    }
    // A setting holding a password gives an error text and clears the Servidor left by the
    // previous call.
    QVERIFY(!ConfiguraBanco(estado).isEmpty());
    QVERIFY2(!estado.Servidor, "a wrong setting opens nothing");
}

QTEST_GUILESS_MAIN(TstEnderecoBanco)
#include "tst_enderecobanco.moc"
