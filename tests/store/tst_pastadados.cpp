// The data folder: which folder holds what the program writes, its first
// start from the installed seed, and the upgrade of a user's database by a
// newer seed.
#include "AtualizacaoBanco.h"
#include "Banco.h"
#include "ConexaoTemporaria.h"
#include "PastaDados.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

// The three seed files, always copied and compared as a set.
const QStringList ArquivosSemente{NomeArquivoBanco, NomeArquivoGrupoTrabalho, NomeArquivoContas};
// The version the installed seed is taken to have; the user's HEADER version is compared with it.
const QString VersaoSemente = QStringLiteral("TAVOM3.6360");

QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    // A file that cannot be read gives an empty array, so a missing file compares equal to an
    // empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void copiaSemente(const QString& pasta)
{
    QDir().mkpath(pasta);
    for (const QString& nome : ArquivosSemente)
        if (!QFile::copy(QStringLiteral(TAVO_SEED_DIR "/") + nome, pasta + '/' + nome))
            qFatal("cannot copy the seed");
}

void executa(const QString& caminho, const QStringList& comandos)
{
    ConexaoTemporaria conexao(caminho);
    for (const QString& comando : comandos) {
        QSqlQuery q(conexao.banco());
        // Aborts the run with the failing command and the engine's text.
        if (!q.exec(comando))
            qFatal("%s: %s", qPrintable(comando), qPrintable(q.lastError().text()));
    }
}

QVariant valor(const QString& caminho, const QString& consulta)
{
    ConexaoTemporaria conexao(caminho);
    QSqlQuery q(conexao.banco());
    // The first column of the first row, or a null QVariant when the query fails or returns
    // nothing.
    return q.exec(consulta) && q.next() ? q.value(0) : QVariant();
}

// Every file under a folder with its bytes, to show that nothing changed.
QMap<QString, QByteArray> arvore(const QString& pasta)
{
    QMap<QString, QByteArray> r;
    // Hidden files count too, so a dotfile written by mistake shows up as a change.
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        r.insert(caminho, conteudo(caminho));
    }
    return r;
}

// A program folder as a build leaves it (its own database) or as a package
// installs it (only the seed, in its folder), and a user's XDG data home.
struct Instalacao {
    // Members are set up in declaration order, so raiz exists before programa and dados are built
    // from it; all of it goes away when raiz is destroyed.
    QTemporaryDir raiz;
    QString programa = raiz.filePath(QStringLiteral("programa"));
    QString dados = raiz.filePath(QStringLiteral("casa/dados/TAVOMensal36"));

    explicit Instalacao(bool instalada)
    {
        // An installed program keeps the seed in its PastaSemente subfolder, a build keeps it in
        // the program folder itself; XDG_DATA_HOME is pointed inside raiz so the user's data
        // folder resolves there.
        copiaSemente(instalada ? programa + '/' + PastaSemente : programa);
        qputenv("XDG_DATA_HOME", raiz.filePath(QStringLiteral("casa/dados")).toLocal8Bit());
    }
    // Owner permissions are given back before raiz is destroyed, so a folder a test made read-only
    // can still be removed.
    ~Instalacao() { QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
};

// Two declarations and a debt of the first; the second is then deleted, so
// the key counter has run past the rows.
void preencheUsuario(const QString& banco, const QString& versao)
{
    // Order matters: declaration 1, its debt, declaration 2, then deleting 2 leaves one row with
    // the key counter at 2; the TRIBUTO row with In_KWD '1' is the user's own code, and the
    // version is set last.
    executa(banco, {QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento) "
                                   "VALUES ('11222333000181', '201606', '0', '00000000')"),
                    QStringLiteral("INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, "
                                   "In_Periodicidade) VALUES (1, '1', '01', '123401', 'M')"),
                    QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento) "
                                   "VALUES ('44555666000172', '201606', '0', '00000000')"),
                    QStringLiteral("DELETE FROM DECLARACAO WHERE Id_Declaracao = 2"),
                    QStringLiteral("INSERT INTO TRIBUTO (In_Grupo_Tributo, Co_Receita, No_Receita, "
                                   "In_Periodicidade, In_KWD) VALUES ('01', '999901', 'Código do usuário', 'M', '1')"),
                    QStringLiteral("UPDATE HEADER SET Versao = '") + versao + '\''});
}

} // namespace

class TstPastaDados : public QObject {
    Q_OBJECT

private slots:
    void pastaEscolhida_data()
    {
        QTest::addColumn<bool>("instalada");
        QTest::addColumn<bool>("somenteLeitura");
        QTest::addColumn<bool>("noPrograma");
        QTest::addColumn<QString>("origem");
        // A writable build is its own data folder, even without its database; an installed or
        // read-only one uses the XDG folder; origem is where the seed database is taken from.
        QTest::newRow("construída") << false << false << true << QString();
        QTest::newRow("instalada") << true << false << false << PastaSemente;
        QTest::newRow("construída, somente leitura") << false << true << false << QString();
        QTest::newRow("construída sem o banco") << false << false << true << QString();
    }
    void pastaEscolhida()
    {
        QFETCH(bool, instalada);
        QFETCH(bool, somenteLeitura);
        QFETCH(bool, noPrograma);
        QFETCH(QString, origem);
        // root ignores folder permissions, so the read-only case cannot be made.
        if (somenteLeitura && geteuid() == 0)
            QSKIP("root writes into a read-only folder");
        Instalacao i(instalada);
        // This row differs from the first only by its tag.
        if (QTest::currentDataTag() == QLatin1String("construída sem o banco"))
            QVERIFY(QFile::remove(i.programa + '/' + NomeArquivoBanco));
        if (somenteLeitura)
            QFile::setPermissions(i.programa, QFile::ReadOwner | QFile::ExeOwner);
        QCOMPARE(PastaDados(i.programa), noPrograma ? i.programa : i.dados);
        QCOMPARE(PastaOrigemBanco(i.programa), origem.isEmpty() ? i.programa : i.programa + '/' + origem);
    }

    void primeiraPartidaCopiaASemente()
    {
        Instalacao i(true);
        const auto programa = arvore(i.programa);
        QCOMPARE(PreparaPastaDados(i.programa, i.dados), QString());
        // Owner, group and other bits only: a folder with mode 0755 gives 0x7000 | 0x0050 | 0x0005
        // and fails, because only 0x7000 (0700) passes.
        QCOMPARE(QFile::permissions(i.dados) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const QString& nome : ArquivosSemente) {
            QCOMPARE(conteudo(i.dados + '/' + nome), conteudo(QStringLiteral(TAVO_SEED_DIR "/") + nome));
            // No group or other access on any copied file.
            QCOMPARE(QFile::permissions(i.dados + '/' + nome) & 0x0077, QFileDevice::Permissions());
        }
        // Exactly the seed files are copied, and the program folder is left byte for byte as it
        // was.
        QCOMPARE(QDir(i.dados).entryList(QDir::Files | QDir::Hidden).size(), ArquivosSemente.size());
        QCOMPARE(arvore(i.programa), programa);
    }

    void partidaSeguinteGuardaOsDados()
    {
        Instalacao i(true);
        QCOMPARE(PreparaPastaDados(i.programa, i.dados), QString());
        const QString banco = i.dados + '/' + NomeArquivoBanco;
        // The seed's own version, so the next start does no upgrade.
        preencheUsuario(banco, VersaoSemente);
        QVERIFY(QFile::remove(i.dados + '/' + NomeArquivoContas));
        QCOMPARE(PreparaPastaDados(i.programa, i.dados), QString());
        // The user's data survive a second start, and a deleted accounts file is copied back from
        // the seed.
        QCOMPARE(valor(banco, QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")).toInt(), 1);
        QCOMPARE(conteudo(i.dados + '/' + NomeArquivoContas),
                 conteudo(QStringLiteral(TAVO_SEED_DIR "/") + NomeArquivoContas));
    }

    void sementeAusente()
    {
        Instalacao i(true);
        QVERIFY(QDir(i.programa + '/' + PastaSemente).removeRecursively());
        const QString erro = PreparaPastaDados(i.programa, i.dados);
        // The error names the database file, and no file is left in the data folder.
        QVERIFY(erro.contains(NomeArquivoBanco));
        QCOMPARE(QDir(i.dados).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void pastaDaConstrucaoNaoEPreparada()
    {
        Instalacao i(false);
        const auto programa = arvore(i.programa);
        // When the data folder is the program folder, nothing is copied, nothing changes and the
        // XDG folder is never created.
        QCOMPARE(PreparaPastaDados(i.programa, i.programa), QString());
        QCOMPARE(arvore(i.programa), programa);
        QVERIFY(!QFileInfo::exists(i.dados));
    }

    // A newer seed brings a new column and a new message; the user's
    // declarations, their debts, the codes they added and the key counter
    // come along, and the version is the seed's.
    void sementeNovaAtualizaOBanco()
    {
        QTemporaryDir pasta;
        copiaSemente(pasta.filePath(QStringLiteral("semente")));
        copiaSemente(pasta.filePath(QStringLiteral("usuario")));
        const QString semente = pasta.filePath(QStringLiteral("semente/") + NomeArquivoBanco);
        const QString banco = pasta.filePath(QStringLiteral("usuario/") + NomeArquivoBanco);
        // The seed gains a column with a default and a message the user's file lacks.
        executa(semente, {QStringLiteral("ALTER TABLE DECLARACAO ADD COLUMN No_Nova VARCHAR(10) DEFAULT 'nova'"),
                          QStringLiteral("INSERT INTO CB_MENSAGENS (Co_Mensagem, No_Mensagem) "
                                         "VALUES ('990999', 'Mensagem nova')")});
        preencheUsuario(banco, QStringLiteral("TAVOM3.6350"));
        // Seed-provided tax rows (In_KWD other than '1') are altered, to show they come back from
        // the seed while the user's 999901 is kept.
        executa(banco, {QStringLiteral("UPDATE TRIBUTO SET No_Receita = 'alterado' WHERE In_KWD <> '1'")});

        QCOMPARE(AtualizaPelaSemente(banco, semente, VersaoSemente), AtualizacaoBanco::Feita);
        QCOMPARE(valor(banco, QStringLiteral("SELECT Versao FROM HEADER")).toString(), VersaoSemente);
        QCOMPARE(valor(banco, QStringLiteral("SELECT COUNT(*) FROM HEADER")).toInt(), 1);
        // Both the user's value and the new column's default must be there.
        QCOMPARE(valor(banco, QStringLiteral("SELECT Nu_CNPJ || No_Nova FROM DECLARACAO WHERE Id_Declaracao = 1"))
                     .toString(),
                 QStringLiteral("11222333000181nova"));
        QCOMPARE(valor(banco, QStringLiteral("SELECT COUNT(*) FROM DEBITO WHERE Id_Declaracao = 1")).toInt(), 1);
        QCOMPARE(valor(banco, QStringLiteral("SELECT No_Receita FROM TRIBUTO WHERE Co_Receita = '999901'")).toString(),
                 QStringLiteral("Código do usuário"));
        QCOMPARE(valor(banco, QStringLiteral("SELECT COUNT(*) FROM TRIBUTO WHERE No_Receita = 'alterado'")).toInt(), 0);
        QCOMPARE(valor(banco, QStringLiteral("SELECT No_Mensagem FROM CB_MENSAGENS WHERE Co_Mensagem = '990999'"))
                     .toString(),
                 QStringLiteral("Mensagem nova"));
        // The counter stays at 2 even though only key 1 exists, so a deleted key is not given out
        // again.
        QCOMPARE(valor(banco, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'DECLARACAO'")).toInt(), 2);
        QCOMPARE(QFile::permissions(banco) & 0x0077, QFileDevice::Permissions());
        // No file with the ".novo" suffix is left next to the database.
        QVERIFY(!QFileInfo::exists(banco + QStringLiteral(".novo")));
    }

    // Nothing to do, or nothing the seed can do: the file stays byte for byte.
    void bancoIntocado_data()
    {
        QTest::addColumn<QString>("versaoUsuario");
        QTest::addColumn<QString>("alteracaoSemente");
        QTest::addColumn<AtualizacaoBanco>("esperado");
        // The same version, a newer user, a version of another form, or a seed whose own HEADER
        // differs from VersaoSemente give Desnecessaria; a seed whose trigger refuses DEBITO rows
        // gives Falhou.
        QTest::newRow("mesma versão") << VersaoSemente << QString() << AtualizacaoBanco::Desnecessaria;
        QTest::newRow("usuário mais novo") << QStringLiteral("TAVOM3.6370") << QString()
                                           << AtualizacaoBanco::Desnecessaria;
        QTest::newRow("versão de outra forma") << QStringLiteral("TAVOM3.6") << QString()
                                               << AtualizacaoBanco::Desnecessaria;
        QTest::newRow("semente de outra versão")
            << QStringLiteral("TAVOM3.6350") << QStringLiteral("UPDATE HEADER SET Versao = 'TAVOM3.6351'")
            << AtualizacaoBanco::Desnecessaria;
        QTest::newRow("semente recusa as linhas")
            << QStringLiteral("TAVOM3.6350")
            << QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON DEBITO BEGIN SELECT RAISE(ABORT, 'recusada'); END")
            << AtualizacaoBanco::Falhou;
    }
    void bancoIntocado()
    {
        QFETCH(QString, versaoUsuario);
        QFETCH(QString, alteracaoSemente);
        QFETCH(AtualizacaoBanco, esperado);
        QTemporaryDir pasta;
        copiaSemente(pasta.filePath(QStringLiteral("semente")));
        copiaSemente(pasta.filePath(QStringLiteral("usuario")));
        const QString semente = pasta.filePath(QStringLiteral("semente/") + NomeArquivoBanco);
        const QString banco = pasta.filePath(QStringLiteral("usuario/") + NomeArquivoBanco);
        if (!alteracaoSemente.isEmpty())
            executa(semente, {alteracaoSemente});
        preencheUsuario(banco, versaoUsuario);
        // Bytes taken before the call; every row must leave them unchanged, the failed upgrade
        // included.
        const QByteArray antes = conteudo(banco);

        QCOMPARE(AtualizaPelaSemente(banco, semente, VersaoSemente), esperado);
        QCOMPARE(conteudo(banco), antes);
        QVERIFY(!QFileInfo::exists(banco + QStringLiteral(".novo")));
    }
};

QTEST_GUILESS_MAIN(TstPastaDados)
#include "tst_pastadados.moc"
