// Start-up: from the process's launch to the main window's first paint, the
// program against a bare Qt program showing the same database's declarations
// in a main window with a menu, a toolbar and a tree. Both run in turn over
// one program folder holding 200 declarations and 10,000 debts; the ratio is
// of the medians. The program's end of start-up (database repaired, compacted
// when it has free pages, loaded) is printed beside it. The windows open on the display the bench is given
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

struct Tempos {
    double pintura = -1;   // ms from the launch to the mark of the first paint
    double carregada = -1; // ms to the end of start-up, database loaded
};

Tempos tempos(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ambiente)
{
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer relogio;
    relogio.start();
    processo.start(programa, argumentos);
    QByteArray saida;
    Tempos t;
    while (t.carregada < 0 && processo.waitForReadyRead(LimiteMs)) {
        saida += processo.readAllStandardOutput();
        const double agora = relogio.nsecsElapsed() / 1e6;
        if (t.pintura < 0 && saida.contains("primeira pintura"))
            t.pintura = agora;
        if (saida.contains("carregada"))
            t.carregada = agora;
    }
    if (!processo.waitForFinished(LimiteMs))
        processo.kill();
    processo.waitForFinished();
    if (t.carregada < 0)
        std::fprintf(stderr, "%s: start-up not finished (exit %d)\n%s\n", qPrintable(programa), processo.exitCode(),
                     processo.readAllStandardError().constData());
    return t;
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
    if (tempos(programa, {}, ambiente).carregada < 0 || tempos(base, argumentosBase, ambiente).carregada < 0)
        return 2;
    QVector<double> pinturaPrograma, pinturaBase, carregadaPrograma;
    for (int i = 0; i < Rodadas; ++i) {
        const Tempos p = tempos(programa, {}, ambiente);
        const Tempos b = tempos(base, argumentosBase, ambiente);
        if (p.carregada < 0 || b.carregada < 0)
            return 2;
        pinturaPrograma << p.pintura;
        carregadaPrograma << p.carregada;
        pinturaBase << b.pintura;
    }
    const auto imprime = [](const char* nome, const QVector<double>& v) {
        std::printf("%-26s", nome);
        for (double t : v)
            std::printf(" %4.0f", t);
        std::printf("\n");
    };
    imprime("program, first paint (ms):", pinturaPrograma);
    imprime("program, loaded (ms):", carregadaPrograma);
    imprime("bare, first paint (ms):", pinturaBase);
    const auto ns = [](double ms) { return qint64(ms * 1e6); };
    // For the record: the database's repair, compaction and load end after the first paint.
    std::printf("start-up to loaded (median) %9.3f ms = %5.2fx the bare first paint (no limit)\n",
                mediana(carregadaPrograma), mediana(carregadaPrograma) / mediana(pinturaBase));
    return ConfereRazao("start-up to first paint (medians of 11)", ns(mediana(pinturaPrograma)),
                        ns(mediana(pinturaBase)), 1.5)
        ? 0
        : 1;
}
