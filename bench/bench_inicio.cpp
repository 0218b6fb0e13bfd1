// Start-up: from the process's launch to the main window's first paint, the
// program against a bare Qt program showing the same database's declarations
// in a main window with a menu, a toolbar and a tree. Both run in turn over
// one program folder holding 200 declarations and 10,000 debts; the ratio is
// of the medians. The windows open on the display the bench is given
// (QT_QPA_PLATFORM, or the X display of xvfb-run), offscreen when none.
#include "ApoioBench.h"
#include "Banco.h"
#include "DeclaracaoBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int Declaracoes = 200;
constexpr int DebitosPorDeclaracao = 50;
constexpr int Rodadas = 11;
constexpr int LimiteMs = 60000;

// The program folder as a build leaves it, with the bench's database.
bool montaPasta(const QString& pasta)
{
    const QString programa = QStringLiteral(TAVO_PROGRAMA);
    const QDir semente(QStringLiteral(TAVO_SEED_DIR));
    const QDir origem(QFileInfo(programa).absolutePath());
    const QDir destino(pasta);
    bool ok = QFile::copy(programa, destino.filePath(QFileInfo(programa).fileName()))
        && QFile::copy(origem.filePath(QStringLiteral("TAVOMensal36.qch")),
                       destino.filePath(QStringLiteral("TAVOMensal36.qch")));
    for (const QString& nome : {NomeArquivoGrupoTrabalho, NomeArquivoContas, QStringLiteral("TAVOMensal36.mdb")})
        ok = ok && QFile::copy(semente.filePath(nome), destino.filePath(nome));
    if (!ok)
        return false;
    {
        QSqlDatabase banco = AbreConexao(destino.filePath(QStringLiteral("TAVOMensal36.mdb")), QStringLiteral("inicio"));
        for (int i = 0; ok && i < Declaracoes; ++i)
            ok = banco.isOpen() && criaDeclaracao(banco, CnpjBench(i), DebitosPorDeclaracao) != 0;
        banco.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inicio"));
    return ok;
}

// Milliseconds from the launch to the mark of the first paint; -1 when the
// mark never came.
double tempoAtePintura(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ambiente)
{
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer relogio;
    relogio.start();
    processo.start(programa, argumentos);
    QByteArray saida;
    double ms = -1;
    while (ms < 0 && processo.waitForReadyRead(LimiteMs)) {
        saida += processo.readAllStandardOutput();
        if (saida.contains("primeira pintura"))
            ms = relogio.nsecsElapsed() / 1e6;
    }
    if (!processo.waitForFinished(LimiteMs))
        processo.kill();
    processo.waitForFinished();
    if (ms < 0)
        std::fprintf(stderr, "%s: no first paint (exit %d)\n%s\n", qPrintable(programa), processo.exitCode(),
                     processo.readAllStandardError().constData());
    return ms;
}

double mediana(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    QTemporaryDir cache;
    if (!pasta.isValid() || !cache.isValid() || !montaPasta(pasta.path()))
        return 2;

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TAVO_MARCA_PINTURA"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("pt_BR.UTF-8"));
    // The help collection the program registers lives in the cache: the bench's own.
    ambiente.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
    if (!ambiente.contains(QStringLiteral("QT_QPA_PLATFORM")) && !ambiente.contains(QStringLiteral("DISPLAY")))
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::printf("platform: %s\n",
                ambiente.contains(QStringLiteral("QT_QPA_PLATFORM"))
                    ? qPrintable(ambiente.value(QStringLiteral("QT_QPA_PLATFORM")))
                    : qPrintable(QStringLiteral("xcb on ") + ambiente.value(QStringLiteral("DISPLAY"))));

    const QString programa = QDir(pasta.path()).filePath(QFileInfo(QStringLiteral(TAVO_PROGRAMA)).fileName());
    const QString base = QStringLiteral(TAVO_BASE);
    const QStringList argumentosBase{QDir(pasta.path()).filePath(QStringLiteral("TAVOMensal36.mdb"))};
    // One run of each first: the help collection is registered, the files are in the page cache.
    if (tempoAtePintura(programa, {}, ambiente) < 0 || tempoAtePintura(base, argumentosBase, ambiente) < 0)
        return 2;
    QVector<double> tPrograma;
    QVector<double> tBase;
    for (int i = 0; i < Rodadas; ++i) {
        tPrograma << tempoAtePintura(programa, {}, ambiente);
        tBase << tempoAtePintura(base, argumentosBase, ambiente);
        if (tPrograma.last() < 0 || tBase.last() < 0)
            return 2;
    }
    std::printf("program runs (ms):");
    for (double t : std::as_const(tPrograma))
        std::printf(" %.0f", t);
    std::printf("\nbare runs (ms):   ");
    for (double t : std::as_const(tBase))
        std::printf(" %.0f", t);
    std::printf("\n");
    const auto ns = [](double ms) { return qint64(ms * 1e6); };
    return ConfereRazao("start-up to first paint (medians of 11)", ns(mediana(tPrograma)), ns(mediana(tBase)), 1.5)
        ? 0
        : 1;
}
