/*
 * Tests the program's start-up: the environment checks in IniciaPrograma, the main load in
 * CarregaPrincipal, and the repair, compaction and load run by ConcluiInicio. Most tests build an
 * Inicio, which owns a test database in its own folder, a fake environment and a presenter that
 * records every message. Each test changes one part of that setup, starts the program, and
 * compares the returned success with the recorded texts, styles or codes. Helpers in the anonymous
 * namespace insert declarations and read the database or folder state directly, so results are
 * checked outside the code under test.
 */
#include "AmbienteTeste.h"
#include "Banco.h"
#include "BancoTeste.h"
#include "EstadoPrograma.h"
#include "GravaLinha.h"
#include "Inicializacao.h"
#include "PastaDados.h"
#include "ServidorTeste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fragments looked for inside the regional-settings messages. A message passes when it contains
// its fragment, so the rest of the wording is free to vary.
const QString TextoMoeda = QStringLiteral("na guia Moeda");
const QString TextoNumero = QStringLiteral("na guia Número");
const QString TextoData = QStringLiteral("na guia Data");

// Inserts one declaration with fixed company and period fields. operacao sets the In_Operacao
// marker and excluida names the row it replaces. Returns the new row's key; a failed insert stops
// the whole run through qFatal.
qint64 insereDeclaracao(QSqlDatabase& banco, int operacao, qint64 excluida = 0)
{
    QVariant chave;
    const QSqlError erro = InsereLinha(banco, QStringLiteral("DECLARACAO"),
                                       {{"Nu_CNPJ", "11222333000181"},
                                        {"In_mofg", "202201"},
                                        {"In_Situacao_Especial", "0"},
                                        {"Da_Evento", "00000000"},
                                        {"In_Operacao", operacao},
                                        {"In_Decla_Excluida", excluida}},
                                       &chave);
    if (erro.isValid())
        qFatal("cannot insert a declaration: %s", qPrintable(erro.text()));
    return chave.toLongLong();
}

// Every file under a folder with its size, to show that nothing was written there.
QStringList arquivosSob(const QString& pasta)
{
    QStringList r;
    // Hidden entries and subfolders are included, so a file written anywhere under the folder
    // changes the list.
    QDirIterator it(pasta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo e(it.next());
        r << e.filePath() + ' ' + QString::number(e.size());
    }
    // Sorted so that two listings compare equal whatever order the iterator used.
    r.sort();
    return r;
}

QList<qint64> declaracoes(QSqlDatabase& banco)
{
    QList<qint64> ids;
    // Ordered by key, so the list can be compared with the expected keys in insertion order.
    QSqlQuery q(QStringLiteral("SELECT Id_Declaracao FROM DECLARACAO ORDER BY Id_Declaracao"), banco);
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

// A fresh connection's answer to one PRAGMA; -1 when it cannot be read.
qint64 pragma(const QString& caminho, const QString& nome)
{
    qint64 valor = -1;
    {
        // The inner scope destroys this handle before removeDatabase, because Qt warns when a
        // connection is removed while a handle to it is still alive. The separate name leaves the
        // program's own connection untouched.
        QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pragma"));
        banco.setDatabaseName(caminho);
        if (banco.open()) {
            QSqlQuery q(banco);
            if (q.exec(QStringLiteral("PRAGMA ") + nome) && q.next())
                valor = q.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("pragma"));
    return valor;
}

} // namespace

// Each slot builds its own start-up objects, so no state carries over between slots except the
// process environment and the current folder.
class TesteInicializacao : public QObject {
    Q_OBJECT

    // One start-up over a fresh program folder holding a help file.
    struct Inicio {
        BancoTeste banco;
        ApresentadorTeste apresentador;
        EstadoPrograma estado;
        AmbienteTeste ambiente;
        // Declared last because it refers to estado's connection and banco's path. Members are
        // built in declaration order, so moving it higher would hand it members not yet
        // constructed.
        Mensageiro mensagens{estado.BancoDados, banco.caminho(), estado.tela, apresentador};
        Inicio()
        {
            // Creates an empty help file so that start-up's check for that file passes;
            // arquivoAjudaAusente removes it to see the failure.
            QFile ajuda(banco.pasta() + '/' + NomeArquivoAjuda);
            ajuda.open(QIODevice::WriteOnly);
        }
        // Starts with the test database's folder as the program folder.
        bool inicia() { return IniciaPrograma(estado, mensagens, ambiente, banco.pasta()); }
        QStringList textos() const
        {
            QStringList r;
            for (const auto& m : apresentador.mostradas)
                r << m.texto;
            return r;
        }
    };

private slots:
    void regional_data()
    {
        QTest::addColumn<ConfiguracaoRegional>("regional");
        QTest::addColumn<QStringList>("mensagens");
        const ConfiguracaoRegional br = ConfiguracaoBrasileira();
        // Each row changes the Brazilian settings in one way and lists, in order, the fragments of
        // the messages start-up must show; an empty list means start-up succeeds silently. An
        // upper-case date format is accepted, while a two-digit year is not.
        QTest::newRow("brasileira") << br << QStringList();
        ConfiguracaoRegional moeda = br;
        moeda.DecimalMoeda = QStringLiteral(".");
        moeda.MilharMoeda = QStringLiteral(",");
        QTest::newRow("moeda com ponto decimal") << moeda << QStringList{TextoMoeda};
        ConfiguracaoRegional digitos = br;
        digitos.DigitosDecimais = QStringLiteral("3");
        QTest::newRow("número com três decimais") << digitos << QStringList{TextoNumero};
        ConfiguracaoRegional agrupamento = br;
        agrupamento.Agrupamento = QStringLiteral("0");
        QTest::newRow("número sem agrupamento") << agrupamento << QStringList{TextoNumero};
        ConfiguracaoRegional maiusculas = br;
        maiusculas.FormatoDataCurta = QStringLiteral("DD/MM/YYYY");
        QTest::newRow("data em maiúsculas") << maiusculas << QStringList();
        ConfiguracaoRegional dataCurta = br;
        dataCurta.FormatoDataCurta = QStringLiteral("dd/MM/yy");
        QTest::newRow("ano com dois dígitos") << dataCurta << QStringList{TextoData};
        ConfiguracaoRegional duas = br;
        duas.DigitosMoeda = QStringLiteral("0");
        duas.SeparadorData = QStringLiteral("-");
        duas.FormatoDataCurta = QStringLiteral("dd-MM-yyyy");
        // Two faults give two messages, currency before date.
        QTest::newRow("moeda e data") << duas << QStringList{TextoMoeda, TextoData};
    }
    void regional()
    {
        QFETCH(ConfiguracaoRegional, regional);
        QFETCH(QStringList, mensagens);
        Inicio inicio;
        inicio.ambiente.regional = regional;
        // Start-up succeeds exactly when no message is expected.
        QCOMPARE(inicio.inicia(), mensagens.isEmpty());
        const QStringList textos = inicio.textos();
        QCOMPARE(textos.size(), mensagens.size());
        for (int i = 0; i < textos.size(); ++i)
            QVERIFY2(textos[i].contains(mensagens[i]), qPrintable(textos[i]));
    }

    void localReal_data()
    {
        QTest::addColumn<QLocale>("local");
        QTest::addColumn<bool>("moeda");
        QTest::addColumn<bool>("numero");
        QTest::addColumn<bool>("data");
        // Uses real system locales through AmbienteQt instead of hand-built settings. pt_BR passes
        // every check, en_US fails all three, and de_DE fails only the date.
        QTest::newRow("pt_BR") << QLocale(QLocale::Portuguese, QLocale::Brazil) << false << false << false;
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << true << true << true;
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << false << false << true;
    }
    void localReal()
    {
        QFETCH(QLocale, local);
        QFETCH(bool, moeda);
        QFETCH(bool, numero);
        QFETCH(bool, data);
        const FalhasRegionais f = ConfereConfiguracaoRegional(AmbienteQt(local).configuracaoRegional());
        QCOMPARE(f.moeda, moeda);
        QCOMPARE(f.numero, numero);
        QCOMPARE(f.data, data);
    }

    void formatoNumero_data()
    {
        QTest::addColumn<QString>("formatado");
        QTest::addColumn<QString>("milhar");
        QTest::addColumn<QString>("agrupamento");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("digitos");
        // Each row is how a locale prints the amount 1234567. From it, DescreveFormatoNumero must
        // recover the thousands separator, the group sizes, the decimal separator and the number
        // of decimals. '3;2' means a first group of three and then groups of two. A format with no
        // decimals gives an empty separator and '0' digits.
        QTest::newRow("real") << QStringLiteral("R$ 1.234.567,00") << "." << "3" << "," << "2";
        QTest::newRow("dólar") << QStringLiteral("$1,234,567.00") << "," << "3" << "." << "2";
        QTest::newRow("indiano") << QStringLiteral("12,34,567.00") << "," << "3;2" << "." << "2";
        QTest::newRow("iene") << QStringLiteral("¥1,234,567") << "," << "3" << "" << "0";
        QTest::newRow("sem agrupamento") << QStringLiteral("1234567,0") << "" << "0" << "," << "1";
    }
    void formatoNumero()
    {
        QFETCH(QString, formatado);
        const FormatoNumero f = DescreveFormatoNumero(formatado);
        // QTEST compares with the current row's column of that name.
        QTEST(f.milhar, "milhar");
        QTEST(f.agrupamento, "agrupamento");
        QTEST(f.decimal, "decimal");
        QTEST(f.digitos, "digitos");
    }

    void pastaDeRede_data()
    {
        QTest::addColumn<QString>("prefixo");
        // Both spellings of a network-path prefix are rejected, and the message quotes the whole
        // folder.
        QTest::newRow("barras invertidas") << QStringLiteral("\\\\servidor");
        QTest::newRow("barras") << QStringLiteral("//servidor");
    }
    void pastaDeRede()
    {
        QFETCH(QString, prefixo);
        Inicio inicio;
        const QString pasta = prefixo + inicio.banco.pasta();
        QVERIFY(!IniciaPrograma(inicio.estado, inicio.mensagens, inicio.ambiente, pasta));
        QCOMPARE(inicio.textos(),
                 QStringList{QStringLiteral("O programa TAVO Mensal 3.6  não pode ser executado a partir do diretório ")
                             + pasta + QStringLiteral(" .\nInstale novamente o programa num diretório válido.")});
    }

    void pastaLocalAceitaENaoMudaMaiusculas()
    {
        Inicio inicio;
        QVERIFY(inicio.inicia());
        QCOMPARE(inicio.apresentador.mostradas.size(), 0);
        // The folder is kept exactly as given, letter case included, while the current folder
        // becomes its canonical path.
        QCOMPARE(inicio.estado.PastaPrograma, inicio.banco.pasta());
        QCOMPARE(QDir::currentPath(), QDir(inicio.banco.pasta()).canonicalPath());
    }

    void segundaCopiaRecusada_data()
    {
        QTest::addColumn<QString>("dono");
        QTest::addColumn<QString>("texto");
        QTest::newRow("dono desconhecido") << "" << "Já existe uma seção aberta para o aplicativo. ";
        // When the owner of the other copy is known, it is added on a new line in parentheses.
        QTest::newRow("dono conhecido") << "ferramenta tavo, processo 7"
                                        << "Já existe uma seção aberta para o aplicativo. \n(em uso: ferramenta "
                                           "tavo, processo 7)";
    }

    void segundaCopiaRecusada()
    {
        QFETCH(QString, dono);
        Inicio inicio;
        inicio.ambiente.outraCopia = true;
        inicio.ambiente.donoOutraCopia = dono;
        QVERIFY(!inicio.inicia());
        QFETCH(QString, texto);
        QCOMPARE(inicio.textos(), QStringList{texto});
        // A second copy is reported as information, not as a critical error.
        QCOMPARE(inicio.apresentador.mostradas.first().estilo, int(Estilo::Informacao));
    }

    void travaDaPastaPrograma()
    {
        QTemporaryDir pasta;
        AmbienteQt primeira;
        AmbienteQt segunda;
        // Two real environments: while the first holds the reservation on a folder, the second
        // cannot take it.
        QVERIFY(primeira.reservaCopiaUnica(pasta.path()));
        QVERIFY(!segunda.reservaCopiaUnica(pasta.path()));
    }

    // An installed program folder holds only the seed: start-up makes the
    // user's data folder from it, locks and works there, and writes nothing
    // beside the program; a newer seed upgrades the user's database there.
    void programaInstalado()
    {
        if (ServidorTeste())
            QSKIP("the installed program's seed file and its upgrade are the database file's");
        QTemporaryDir raiz;
        const QString programa = raiz.filePath(QStringLiteral("programa"));
        const QString dados = raiz.filePath(QStringLiteral("dados/TAVOMensal36"));
        // The program folder gets the seed files in its 'semente' subfolder and a help file beside
        // them. Its listing is kept so the end of the test can prove that start-up wrote nothing
        // there.
        QVERIFY(QDir().mkpath(programa + QStringLiteral("/semente")));
        BancoTeste semente;
        for (const QString& nome : {NomeArquivoBanco, NomeArquivoGrupoTrabalho, NomeArquivoContas})
            QVERIFY(QFile::copy(semente.pasta() + '/' + nome, programa + QStringLiteral("/semente/") + nome));
        QFile ajuda(programa + '/' + NomeArquivoAjuda);
        QVERIFY(ajuda.open(QIODevice::WriteOnly));
        ajuda.close();
        const QStringList instalados = arquivosSob(programa);
        // Points the per-user data location into the temporary folder, so start-up creates the
        // data folder at the path held in dados.
        qputenv("XDG_DATA_HOME", raiz.filePath(QStringLiteral("dados")).toLocal8Bit());

        // One start of the installed program, its connection closed at the end.
        struct Partida {
            ApresentadorTeste apresentador;
            EstadoPrograma estado;
            AmbienteTeste ambiente;
            Mensageiro mensagens;
            // mensagens takes its database path from PastaOrigemBanco for the program folder.
            explicit Partida(const QString& programa)
                : mensagens{estado.BancoDados, PastaOrigemBanco(programa) + '/' + NomeArquivoBanco, estado.tela,
                            apresentador}
            {
            }
            // Closes the connection and clears the handle before removing the named 'BancoDados'
            // connection, so the next Partida can open it again under the same name.
            ~Partida()
            {
                estado.BancoDados.close();
                estado.BancoDados = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("BancoDados"));
            }
        };
        {
            Partida primeira(programa);
            QVERIFY(IniciaPrograma(primeira.estado, primeira.mensagens, primeira.ambiente, programa));
            // The first start creates the user data folder, reserves it and makes it the current
            // folder.
            QCOMPARE(primeira.estado.PastaDados, dados);
            QCOMPARE(primeira.ambiente.pastaTravada, dados);
            QCOMPARE(QDir::currentPath(), QDir(dados).canonicalPath());
            QVERIFY(CarregaPrincipal(primeira.estado, primeira.mensagens));
            QCOMPARE(primeira.estado.caminhoBanco(), dados + '/' + NomeArquivoBanco);
            QVERIFY(QFileInfo(dados + QStringLiteral("/Declaracoes Gravadas")).isDir());
            // A declaration, and the version an older program left before the package upgrade.
            insereDeclaracao(primeira.estado.BancoDados, 0);
            // An older version string in HEADER means the next start has to upgrade the user's
            // database.
            QVERIFY(QSqlQuery(primeira.estado.BancoDados)
                        .exec(QStringLiteral("UPDATE HEADER SET Versao = 'TAVOM3.6350'")));
        }
        {
            Partida seguinte(programa);
            QVERIFY(IniciaPrograma(seguinte.estado, seguinte.mensagens, seguinte.ambiente, programa));
            QVERIFY(CarregaPrincipal(seguinte.estado, seguinte.mensagens));
            // The upgrade shows no message codes and keeps the one declaration.
            QCOMPARE(seguinte.apresentador.codigos(), QStringList());
            QCOMPARE(declaracoes(seguinte.estado.BancoDados).size(), 1);
        }
        // Every file under the program folder, with its size, is exactly as installed.
        QCOMPARE(arquivosSob(programa), instalados);
    }

    void fontes_data()
    {
        QTest::addColumn<QStringList>("ausentes");
        QTest::addColumn<QString>("citada");
        // When both fonts are missing, only the first one is named in the message.
        QTest::newRow("Arial") << QStringList{QStringLiteral("Arial")} << QStringLiteral("'Arial'");
        QTest::newRow("MS Sans Serif") << QStringList{QStringLiteral("MS Sans Serif")} << QStringLiteral("'MS Sans Serif'");
        QTest::newRow("ambas: só Arial") << QStringList{QStringLiteral("Arial"), QStringLiteral("MS Sans Serif")}
                                         << QStringLiteral("'Arial'");
    }
    void fontes()
    {
        QFETCH(QStringList, ausentes);
        QFETCH(QString, citada);
        Inicio inicio;
        inicio.ambiente.fontesAusentes = QSet<QString>(ausentes.begin(), ausentes.end());
        QVERIFY(!inicio.inicia());
        QCOMPARE(inicio.textos().size(), 1);
        QVERIFY(inicio.textos().first().contains(QStringLiteral("instale a fonte ") + citada));
    }

    void arialResolvidaPelaCorrespondenciaDeFontes()
    {
        // fontconfig gives a metric-compatible family for Arial once the set-up has installed it.
        QVERIFY(AmbienteQt().fontePresente(QStringLiteral("Arial")));
        // A family nobody installed is reported as absent, so the check does not accept every
        // name.
        QVERIFY(!AmbienteQt().fontePresente(QStringLiteral("Fonte Que Ninguem Instalou")));
    }

    void arquivoAjudaAusente()
    {
        Inicio inicio;
        QFile::remove(inicio.banco.pasta() + '/' + NomeArquivoAjuda);
        QVERIFY(!inicio.inicia());
        QCOMPARE(inicio.textos(),
                 QStringList{QStringLiteral("Arquivo do sistema, ") + inicio.banco.pasta() + '/' + NomeArquivoAjuda
                             + QStringLiteral(" não encontrado. Sistema corrompido.\nReinstale o Programa TAVO Mensal 3.6")});
    }

    void arquivosDoBanco_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("conteudo"); // null: the file is removed
        QTest::addColumn<QString>("mensagem");    // after "Arquivo do sistema, "; "%1" is the folder
        const QString ini = QStringLiteral("TAVOMensal36.ini");
        // Holds only the maintenance section and is used to build the broken accounts files below.
        const QByteArray manutencao = "[Manutencao]\nUsuario=TAVOMANT\nSenha=M36COMPAC\n";
        QTest::newRow("database missing") << "TAVOMensal36.mdb" << QByteArray()
                                          << "%1/TAVOMensal36.mdb não encontrado";
        QTest::newRow("accounts file missing") << ini << QByteArray() << "%1/TAVOMensal36.ini não encontrado";
        QTest::newRow("accounts file without the working account") << ini << manutencao
                                                                   << "%1/TAVOMensal36.ini danificado";
        // Bytes that do not form a valid settings file are reported as damaged, just like a file
        // that lacks the working account.
        QTest::newRow("accounts file of garbage") << ini << QByteArray("\x01\x02\xff\n=\n[")
                                                  << "%1/TAVOMensal36.ini danificado";
        // A readable accounts file whose accounts do not match the workgroup file makes the
        // message name both files.
        QTest::newRow("accounts not those of the workgroup file")
            << ini << "[Trabalho]\nUsuario=TAVOWORK\nSenha=OUTRA1234\n" + manutencao
            << "%1/TAVOMensal36.mdw não confere com %1/TAVOMensal36.ini";
    }
    void arquivosDoBanco()
    {
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, mensagem);
        Inicio inicio;
        if (arquivo == NomeArquivoBanco && !inicio.banco.endereco().isEmpty())
            QSKIP("the database file is not used when the database is on a server");
        const QString pasta = inicio.banco.pasta();
        // The file is removed first and rewritten only when the row gives content; a null array
        // leaves it missing.
        QFile::remove(pasta + '/' + arquivo);
        if (!conteudo.isNull()) {
            QFile f(pasta + '/' + arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
        }
        QVERIFY(!inicio.inicia());
        // mensagem.arg puts the folder at every '%1', which the workgroup row uses twice.
        QCOMPARE(inicio.textos(), QStringList{QStringLiteral("Arquivo do sistema, ") + mensagem.arg(pasta)
                                              + QStringLiteral(". Sistema corrompido.\nReinstale o Programa TAVO Mensal 3.6")});
        QCOMPARE(inicio.apresentador.mostradas.first().estilo, int(Estilo::Critico));
    }

    void grupoTrabalhoAusenteNumaPastaComMarcaDeArgumento()
    {
        // "#1" in the folder's name once made the message routine loop forever.
        Inicio inicio;
        QTemporaryDir pai;
        // A folder name holding '#' markers. The workgroup file is left out of the copy, so
        // start-up has to quote this path in its error.
        const QString pasta = pai.filePath(QStringLiteral("TAVO #1 ##"));
        QVERIFY(QDir().mkpath(pasta));
        for (const QString& nome : {QStringLiteral("TAVOMensal36.mdb"), QStringLiteral("TAVOMensal36.ini"),
                                    NomeArquivoAjuda})
            QVERIFY(QFile::copy(inicio.banco.pasta() + '/' + nome, pasta + '/' + nome));
        QVERIFY(!IniciaPrograma(inicio.estado, inicio.mensagens, inicio.ambiente, pasta));
        // Exactly one message, with code 999994, and its text must contain the full path
        // unaltered.
        QCOMPARE(inicio.apresentador.codigos(), QStringList{QStringLiteral("999994")});
        QVERIFY2(inicio.textos().first().contains(pasta + '/' + NomeArquivoGrupoTrabalho),
                 qPrintable(inicio.textos().first()));
    }

    void telaEstreitaAvisaEContinua()
    {
        Inicio inicio;
        // A narrow screen produces one warning, but start-up still succeeds.
        inicio.ambiente.largura = 640;
        QVERIFY(inicio.inicia());
        QCOMPARE(inicio.textos().size(), 1);
        QVERIFY(inicio.textos().first().startsWith(QStringLiteral("É recomendável")));
    }

    void versao_data()
    {
        QTest::addColumn<QString>("projeto");
        QTest::addColumn<QString>("versao");
        QTest::newRow("3.6.0") << "3.6.0" << "360";
        // The parts are joined without dots. In this row the long last part contributes only its
        // final three digits: '3' + '10' + '234'.
        QTest::newRow("números longos") << "3.10.1234" << "310234";
    }
    void versao()
    {
        QFETCH(QString, projeto);
        QTEST(VersaoPrograma(projeto), "versao");
        // The expected database version is the program version with a fixed prefix.
        QCOMPARE(VersaoBancoEsperada(QStringLiteral("360")), QStringLiteral("TAVOM3.6360"));
    }

    void carregaPrincipal()
    {
        Inicio inicio;
        QVERIFY(inicio.inicia());
        QVERIFY(CarregaPrincipal(inicio.estado, inicio.mensagens));
        // After a normal start, the load reads the version, year, screen mode, group names and
        // form dictionary from the test database, and creates the folder for saved declarations
        // without showing anything.
        QCOMPARE(inicio.estado.Versao, QStringLiteral("360"));
        QCOMPARE(inicio.estado.AnoExercicio, QStringLiteral("2022"));
        QCOMPARE(inicio.estado.tela.ModoTela, QStringLiteral("Edicao"));
        QVERIFY(QDir(inicio.banco.pasta() + QStringLiteral("/Declaracoes Gravadas")).exists());
        QVERIFY(!inicio.estado.NomesGrupos[1].isEmpty());
        QVERIFY(!inicio.estado.DicionarioFichas.isEmpty());
        QCOMPARE(inicio.apresentador.mostradas.size(), 0);
    }

    void versaoDoBancoDiferente()
    {
        Inicio inicio;
        // A version that does not match lets start-up succeed but makes the load fail, with 998007
        // as the last code shown.
        QVERIFY(QSqlQuery(inicio.banco.banco()).exec(QStringLiteral("UPDATE HEADER SET Versao = 'TAVOM3.6'")));
        QVERIFY(inicio.inicia());
        QVERIFY(!CarregaPrincipal(inicio.estado, inicio.mensagens));
        QCOMPARE(inicio.apresentador.codigos().last(), QStringLiteral("998007"));
    }

    void recuperaOperacoesInterrompidas()
    {
        Inicio inicio;
        QSqlDatabase& banco = inicio.banco.banco();
        // One declaration for each marker value used here: 0, 1 with a dependent row added below,
        // 999, and 2 pointing at the 999 row as the one it replaces.
        const qint64 normal = insereDeclaracao(banco, 0);
        const qint64 emConstrucao = insereDeclaracao(banco, 1);
        const qint64 substituida = insereDeclaracao(banco, 999);
        const qint64 substituta = insereDeclaracao(banco, 2, substituida);
        QSqlQuery(banco).exec(QStringLiteral("INSERT INTO REPRESENTANTE_RESPONSAVEL (Id_Declaracao) VALUES (")
                              + QString::number(emConstrucao) + ')');
        QVERIFY(inicio.inicia());
        QVERIFY(CarregaPrincipal(inicio.estado, inicio.mensagens));
        // After the load, the rows marked 1 and 999 are gone and so is the dependent row. The row
        // marked 2 keeps its key, and both of its markers are reset to 0.
        QCOMPARE(declaracoes(banco), (QList<qint64>{normal, substituta}));
        QSqlQuery marcas(QStringLiteral("SELECT In_Operacao, In_Decla_Excluida FROM DECLARACAO WHERE Id_Declaracao = ")
                             + QString::number(substituta),
                         banco);
        QVERIFY(marcas.next());
        QCOMPARE(marcas.value(0).toInt(), 0);
        QCOMPARE(marcas.value(1).toInt(), 0);
        QSqlQuery dependentes(QStringLiteral("SELECT COUNT(*) FROM REPRESENTANTE_RESPONSAVEL"), banco);
        QVERIFY(dependentes.next());
        QCOMPARE(dependentes.value(0).toInt(), 0);
    }

    void somenteAPrimeiraDeCadaMarca()
    {
        Inicio inicio;
        QSqlDatabase& banco = inicio.banco.banco();
        // With two rows marked 1, only the first is removed and the second survives.
        insereDeclaracao(banco, 1);
        const qint64 segunda = insereDeclaracao(banco, 1);
        QVERIFY(inicio.inicia());
        QVERIFY(CarregaPrincipal(inicio.estado, inicio.mensagens));
        QCOMPARE(declaracoes(banco), QList<qint64>{segunda});
    }

    // The window is shown after the environment checks and before any
    // database work: IniciaPrograma leaves the file as it was. ConcluiInicio
    // then repairs, compacts only a database with free pages, and loads last,
    // so the window's load never sees a damaged or about-to-be-replaced file.
    void ordemDoInicio_data()
    {
        QTest::addColumn<QString>("banco");
        QTest::addColumn<bool>("reparoAvisado");
        QTest::addColumn<bool>("compactado");
        // 'sound' leaves the file as created. 'free pages' fills and empties the ERRO table so the
        // file keeps unused pages. 'damaged' overwrites part of the file.
        QTest::newRow("sound, no free pages") << "sound" << false << false;
        QTest::newRow("rows deleted: free pages") << "free pages" << false << true;
        QTest::newRow("damaged") << "damaged" << true << false;
    }
    void ordemDoInicio()
    {
        QFETCH(QString, banco);
        QFETCH(bool, reparoAvisado);
        QFETCH(bool, compactado);
        Inicio inicio;
        // Only the sound case runs against a server, because free pages and repair concern the
        // database file.
        if (banco != QLatin1String("sound") && !inicio.banco.endereco().isEmpty())
            QSKIP("free pages and repair are the database file's; the server keeps its own");
        const QString caminho = inicio.banco.caminho();
        if (banco == QLatin1String("free pages")) {
            QSqlQuery q(inicio.banco.banco());
            // Two thousand rows of 500-character texts, all deleted afterwards, leave free pages
            // behind.
            QVERIFY(q.exec(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                "INSERT INTO ERRO (No_Mensagem) SELECT printf('%0500d', i) FROM n")));
            QVERIFY(q.exec(QStringLiteral("DELETE FROM ERRO")));
        }
        inicio.banco.banco().close();
        QCOMPARE(pragma(caminho, QStringLiteral("freelist_count")) > 0, compactado);
        if (banco == QLatin1String("damaged")) {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // 8192 bytes are overwritten from the middle of the file, after the free-page count
            // has been read.
            f.seek(f.size() / 2);
            f.write(QByteArray(8192, '\xA5'));
        }
        const auto conteudo = [&] {
            QFile f(caminho);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // The bytes are captured after any damage, so IniciaPrograma is checked against the file
        // it was actually given.
        const QByteArray antes = conteudo();
        const QDateTime antiga(QDate(2020, 1, 2), QTime(3, 4, 5));
        {
            QFile f(caminho);
            // An old modification time lets the test tell whether compaction rewrote the file.
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(antiga, QFileDevice::FileModificationTime));
        }

        QVERIFY(inicio.inicia());
        // IniciaPrograma must leave the file's bytes unchanged and show nothing.
        QCOMPARE(conteudo(), antes);
        QVERIFY(inicio.apresentador.mostradas.isEmpty());

        int carregas = 0;
        // The callback plays the window's load and must run exactly once, after repair and
        // compaction.
        const bool concluido = ConcluiInicio(inicio.estado, inicio.mensagens, inicio.ambiente, [&] {
            ++carregas;
            // What the window's load finds: repair reported, compaction done.
            [&] {
                QCOMPARE(!inicio.apresentador.mostradas.isEmpty(), reparoAvisado);
                for (const auto& m : inicio.apresentador.mostradas)
                    QVERIFY(m.texto.startsWith(QStringLiteral("Não foi possível reparar o Banco de Dados!")));
                if (!reparoAvisado) {
                    // Without damage, the file has no free pages when the load runs, and its
                    // modification time differs from the old one only if compaction happened.
                    QCOMPARE(pragma(caminho, QStringLiteral("freelist_count")), 0);
                    QCOMPARE(QFileInfo(caminho).lastModified() != antiga, compactado);
                }
            }();
            return CarregaPrincipal(inicio.estado, inicio.mensagens);
        });
        QCOMPARE(carregas, 1);
        // A damaged file may leave start-up unfinished, so success is required only when there was
        // no damage.
        if (!reparoAvisado)
            QVERIFY(concluido);
        // No file with the 'Nw' name is left in the folder afterwards.
        QVERIFY(!QFile::exists(inicio.banco.pasta() + QStringLiteral("/NwTAVOMensal36.mdb")));
    }

    void nomesDosMeses()
    {
        // Index 0 is December and index 13 is January, so the list wraps around the twelve months
        // at both ends; each name is right-aligned to nine characters.
        QCOMPARE(NomesMeses()[0], QStringLiteral(" Dezembro"));
        QCOMPARE(NomesMeses()[3], QStringLiteral("    Março"));
        QCOMPARE(NomesMeses()[13], QStringLiteral("  Janeiro"));
    }
};

// Unlike the formatting tests, QTEST_MAIN here creates a full application object before the slots
// run.
QTEST_MAIN(TesteInicializacao)
#include "tst_inicializacao.moc"
