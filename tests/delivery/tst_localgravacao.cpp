/*
 * Checks where GravarDisqueteORX writes a declaration and what it does with files already in that
 * place. Gravacao opens one clean declaration in a fresh test program, computes its delivery
 * names, and writes through a LocalGravacao: either the program folder, which gets a
 * per-declaration subfolder under Declaracoes Gravadas, or a picked folder used as it is. Each
 * case then compares the result, the message codes shown in order and the bytes left on disk.
 * ApresentadorQueMexe lets a test change the folder while a box is up, to exercise Repetir.
 */
#include "ApoioVerificacao.h"
#include "GravarDisqueteORX.h"
#include "LocalGravacao.h"
#include "ProgramaTeste.h"
#include "SelecaoDeclaracoes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Lets ResultadoGravacao serve as a QTest data column and a QFETCH value.
Q_DECLARE_METATYPE(ResultadoGravacao)

// Where a declaration is written and what the place must hold first: the
// folder layout, the questions asked, and what is kept when writing stops.
class TstLocalGravacao : public QObject {
    Q_OBJECT
private slots:
    void volumes_data();
    void volumes();
    void pastaDaDeclaracaoComEvento();
    void lugar_data();
    void lugar();
    void regravaComBytesIguais();
    void repeteDepoisDeRetiradoOArquivoEstranho();
    void excluiSoOsArquivosDeMesmoNome();
};

namespace {

// Content of every file made beforehand, so an untouched file can be told from a rewritten one,
// which starts with TAVOM.
const QByteArray Anterior = "declaracao anterior";
// Markers in the data rows, mapped in lugar to the declaration's real file names.
const QString Dec = QStringLiteral("<dec>");
const QString Rec = QStringLiteral("<rec>");
// The receipt under the other names the transmission program may give it.
const QString RecMaiusculo = QStringLiteral("<REC>");
const QString RecRaiz = QStringLiteral("<raiz.rec>");

// A presenter that changes the place while a retry box is up, as a user does.
class ApresentadorQueMexe : public ApresentadorTeste {
public:
    // Runs the hook, when one is set, before handing the box to the base presenter.
    int mostra(const QString& codigo, const QString& texto, int estilo, const QString& titulo) override
    {
        if (antes)
            antes(codigo);
        return ApresentadorTeste::mostra(codigo, texto, estilo, titulo);
    }
    std::function<void(const QString&)> antes;
};

template <typename Apresentador>
struct Gravacao {
    // The alterations override fields of the clean declaration before it is inserted and opened as
    // the current one; nomes is computed from that opened declaration.
    explicit Gravacao(const QVariantMap& alteracoes = {})
    {
        p.estado.PastaPrograma = p.bt.pasta();
        const qint64 id = InsereDeclaracaoLimpa(p.bt.banco(), alteracoes);
        AbreDeclaracao(p.estado, id);
        nomes = NomeArquivoEntrega(p.bt.banco(), p.estado.DeclaracaoAtual);
    }

    // Progress updates are discarded, and the lambda keeps the destination text in destino.
    ResultadoGravacao grava(const LocalGravacao& local)
    {
        ProgressoNulo progresso;
        return GravarDisqueteORX(p.bt.banco(), p.estado.DeclaracaoAtual, local, p.mensagens, progresso,
                                 [this](const QString& texto) { destino = texto; });
    }
    // The second member marks the place as the program folder; a picked folder passes false.
    LocalGravacao programa() const { return {p.bt.pasta(), true}; }
    QString pastaDoPrograma() const
    {
        return p.bt.pasta() + QStringLiteral("/Declaracoes Gravadas/") + nomes.pasta;
    }

    ProgramaTesteCom<Apresentador> p;
    NomesEntrega nomes;
    QString destino;
};

// Returns empty when the file cannot be opened, which lugar uses to tell that no .dec was created.
QByteArray Le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY returns only from this helper, so the caller keeps running after it.
void Cria(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

} // namespace

void TstLocalGravacao::volumes_data()
{
    QTest::addColumn<QString>("raiz");
    QTest::addColumn<bool>("pronto");
    QTest::addColumn<bool>("somenteLeitura");
    QTest::addColumn<bool>("oferecido");
    // A folder below /media, /run/media or /mnt is offered only when it is ready and writable;
    // /mnt itself, / and /home are not offered.
    QTest::newRow("stick under /media") << "/media/ana/PENDRIVE" << true << false << true;
    QTest::newRow("under /run/media") << "/run/media/ana/DISCO" << true << false << true;
    QTest::newRow("under /mnt") << "/mnt/backup" << true << false << true;
    QTest::newRow("not ready") << "/media/ana/CD" << false << false << false;
    QTest::newRow("read-only") << "/media/ana/CD" << true << true << false;
    QTest::newRow("the system's root") << "/" << true << false << false;
    QTest::newRow("home") << "/home" << true << false << false;
    QTest::newRow("/mnt itself") << "/mnt" << true << false << false;
}

void TstLocalGravacao::volumes()
{
    QFETCH(QString, raiz);
    QFETCH(bool, pronto);
    QFETCH(bool, somenteLeitura);
    QFETCH(bool, oferecido);
    QCOMPARE(VolumeDeGravacao(raiz, pronto, somenteLeitura), oferecido);
}

void TstLocalGravacao::pastaDaDeclaracaoComEvento()
{
    // With these two fields set, both names carry EXTINCAO, and the folder name also carries the
    // event date.
    Gravacao<ApresentadorTeste> g({{"In_Situacao_Especial", "1"}, {"Da_Evento", "20160615"}});
    QCOMPARE(g.grava(g.programa()), ResultadoGravacao::Gravada);

    const QString base = g.p.bt.pasta() + QStringLiteral("/Declaracoes Gravadas");
    const QString pasta = QStringLiteral("11222333000181-TAVOM36-201606-ORIGI-EXTINCAO-20160615");
    const QString arquivo = QStringLiteral("11222333000181-TAVOM36-201606-ORIGI-EXTINCAO.dec");
    QVERIFY(Le(base + '/' + pasta + '/' + arquivo).startsWith("TAVOM   "));
    QCOMPARE(QDir(base + '/' + pasta).entryList(QDir::Files), QStringList{arquivo});
    // The text given to the callback separates base, folder and file with CR LF.
    QCOMPARE(g.destino, "Gravando a declaração em:\r\n" + base + "\r\n/" + pasta + "\r\n/" + arquivo);
    QCOMPARE(g.p.apresentador.codigos(), QStringList{"000140"});
}

void TstLocalGravacao::lugar_data()
{
    QTest::addColumn<bool>("doPrograma");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<ResultadoGravacao>("resultado");
    QTest::addColumn<bool>("novo"); // the ".dec" there now is a new one

    const auto gravada = ResultadoGravacao::Gravada;
    const auto nao = ResultadoGravacao::NaoGravada;
    // Each case runs once for the program folder and once for a picked folder; only the code for a
    // stray file differs between the two.
    for (const bool programa : {true, false}) {
        const QString onde = programa ? QStringLiteral("program folder: ") : QStringLiteral("picked folder: ");
        const auto linha = [&](const char* caso) -> QTestData& { return QTest::newRow(qPrintable(onde + caso)); };
        const QString outros = programa ? QStringLiteral("000160") : QStringLiteral("000170");
        linha("empty") << programa << true << QStringList{} << int(Resposta::Ok) << QStringList{"000140"} << gravada
                       << true;
        // Code 000130 asks about the declaration's own .dec: Sim writes a new one, Não keeps the
        // old bytes.
        linha("its .dec, Sim") << programa << true << QStringList{Dec} << int(Resposta::Sim)
                               << QStringList{"000130", "000140"} << gravada << true;
        linha("its .dec, Não") << programa << true << QStringList{Dec} << int(Resposta::Nao)
                               << QStringList{"000130"} << nao << false;
        // With a receipt present, under any of the three names, the write stops after code 000150.
        linha("its .dec and .rec") << programa << true << QStringList{Dec, Rec} << int(Resposta::Ok)
                                   << QStringList{"000150"} << nao << false;
        linha("its .dec and .REC") << programa << true << QStringList{Dec, RecMaiusculo} << int(Resposta::Ok)
                                   << QStringList{"000150"} << nao << false;
        linha("its .dec and the CNPJ root's receipt") << programa << true << QStringList{Dec, RecRaiz}
                                                      << int(Resposta::Ok) << QStringList{"000150"} << nao << false;
        // Any other file in the place stops the write after 000160 or 000170, even beside the
        // .dec.
        linha("its .dec and another file") << programa << true << QStringList{Dec, "notas.txt"}
                                           << int(Resposta::Cancelar) << QStringList{outros} << nao << false;
        linha("a stray file") << programa << true << QStringList{"notas.txt"} << int(Resposta::Cancelar)
                              << QStringList{outros} << nao << false;
    }
    // The batch stays on the declaration only when the place was not ready.
    QTest::newRow("picked folder gone: not ready")
        << false << false << QStringList{} << int(Resposta::Cancelar) << QStringList{"000120"}
        << ResultadoGravacao::Cancelada << false;
}

void TstLocalGravacao::lugar()
{
    QFETCH(bool, doPrograma);
    QFETCH(bool, existe);
    QFETCH(QStringList, presentes);
    QFETCH(int, resposta);
    QFETCH(QStringList, codigos);
    QFETCH(ResultadoGravacao, resultado);
    QFETCH(bool, novo);

    Gravacao<ApresentadorTeste> g;
    QTemporaryDir outra;
    // The program-folder case uses the declaration's subfolder; the other case uses a folder in a
    // temporary directory, created only when existe is true.
    const QString pasta = doPrograma ? g.pastaDoPrograma() : outra.path() + QStringLiteral("/pendrive");
    if (existe)
        QVERIFY(QDir().mkpath(pasta));
    for (const QString& nome : presentes) {
        // RecMaiusculo swaps the rec extension for REC; RecRaiz is a receipt named after the first
        // eight characters of the .dec name.
        const QString arquivo = nome == Dec           ? g.nomes.arquivo
                                : nome == Rec          ? g.nomes.recibo
                                : nome == RecMaiusculo ? g.nomes.recibo.chopped(3) + QStringLiteral("REC")
                                : nome == RecRaiz      ? g.nomes.arquivo.left(8) + QStringLiteral(".rec")
                                                       : nome;
        Cria(pasta + '/' + arquivo, Anterior);
    }
    g.p.apresentador.respostaPadrao = resposta;

    const LocalGravacao local = doPrograma ? g.programa() : LocalGravacao{pasta, false};
    QCOMPARE(g.grava(local), resultado);
    QCOMPARE(g.p.apresentador.codigos(), codigos);
    const QByteArray agora = Le(pasta + '/' + g.nomes.arquivo);
    // A new .dec starts with TAVOM; otherwise the old content stays, or the file is absent when
    // none was there.
    if (novo)
        QVERIFY(agora.startsWith("TAVOM   "));
    else
        QCOMPARE(agora, presentes.contains(Dec) ? Anterior : QByteArray());
    // Whatever was there beside it is left alone.
    if (presentes.contains(Rec))
        QCOMPARE(Le(pasta + '/' + g.nomes.recibo), Anterior);
}

// Rewriting after Sim gives identical bytes and leaves only the .dec in the folder, hidden entries
// included, so nothing else remains from the second write.
void TstLocalGravacao::regravaComBytesIguais()
{
    Gravacao<ApresentadorTeste> g;
    QCOMPARE(g.grava(g.programa()), ResultadoGravacao::Gravada);
    const QString arquivo = g.pastaDoPrograma() + '/' + g.nomes.arquivo;
    const QByteArray primeira = Le(arquivo);
    QVERIFY(primeira.startsWith("TAVOM   "));

    g.p.apresentador.respostas.insert(QStringLiteral("000130"), Resposta::Sim);
    QCOMPARE(g.grava(g.programa()), ResultadoGravacao::Gravada);
    QCOMPARE(g.p.apresentador.codigos(), (QStringList{"000140", "000130", "000140"}));
    QCOMPARE(Le(arquivo), primeira);
    QCOMPARE(QDir(g.pastaDoPrograma()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{g.nomes.arquivo});
}

void TstLocalGravacao::repeteDepoisDeRetiradoOArquivoEstranho()
{
    Gravacao<ApresentadorQueMexe> g;
    const QString estranho = g.pastaDoPrograma() + QStringLiteral("/notas.txt");
    QVERIFY(QDir().mkpath(g.pastaDoPrograma()));
    Cria(estranho, Anterior);
    // Repetir on 000160 asks for another try; the hook removes the stray file while that box is
    // up, so the retry finds the folder clear and writes.
    g.p.apresentador.respostas.insert(QStringLiteral("000160"), Resposta::Repetir);
    g.p.apresentador.antes = [&](const QString& codigo) {
        if (codigo == QLatin1String("000160"))
            QFile::remove(estranho);
    };

    QCOMPARE(g.grava(g.programa()), ResultadoGravacao::Gravada);
    QCOMPARE(g.p.apresentador.codigos(), (QStringList{"000160", "000140"}));
    // The box names the declaration's folder.
    QVERIFY(g.p.apresentador.mostradas.first().texto.contains(g.pastaDoPrograma() + "\r\n"));
    QVERIFY(Le(g.pastaDoPrograma() + '/' + g.nomes.arquivo).startsWith("TAVOM   "));
}

void TstLocalGravacao::excluiSoOsArquivosDeMesmoNome()
{
    QTemporaryDir pasta;
    NomesEntrega nomes;
    nomes.arquivo = QStringLiteral("11222333000181-TAVOM36-201606-ORIGI.dec");
    nomes.recibo = QStringLiteral("11222333000181-TAVOM36-201606-ORIGI.rec");
    // A picked folder, so the destination is the temporary directory itself.
    const DestinoGravacao destino = MontaDestino({pasta.path(), false}, nomes);
    // Of the seven files, the .rec, .bak and .DEC sharing the exact base name are removed; the
    // .dec, the .txt1, the RETIF receipt and the lower-case name stay.
    for (const char* nome : {"11222333000181-TAVOM36-201606-ORIGI.dec", "11222333000181-TAVOM36-201606-ORIGI.rec",
                             "11222333000181-TAVOM36-201606-ORIGI.bak", "11222333000181-TAVOM36-201606-ORIGI.txt1",
                             "11222333000181-TAVOM36-201606-RETIF.rec", "11222333000181-TAVOM36-201606-ORIGI.DEC",
                             "11222333000181-tavom36-201606-origi.rec"})
        Cria(pasta.filePath(nome), Anterior);

    QCOMPARE(ExcluiArquivosMesmoNome(destino), QString());
    // The ".dec" waits to be replaced whole; other names, a name in another
    // case among them, stay.
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{"11222333000181-TAVOM36-201606-ORIGI.dec", "11222333000181-TAVOM36-201606-ORIGI.txt1",
                          "11222333000181-TAVOM36-201606-RETIF.rec", "11222333000181-tavom36-201606-origi.rec"}));
}

QTEST_GUILESS_MAIN(TstLocalGravacao)
#include "tst_localgravacao.moc"
