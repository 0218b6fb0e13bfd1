/*
 * Gives every fuzz target the same footing: Falha ends the run as a finding, ApresentadorSim
 * answers message boxes without a user, IniciaAplicacaoFuzz makes the application object once,
 * CopiaSementeEmMemoria builds a private in-memory database from the seed file, and PastaEntradas
 * with GravaEntrada give each input a file on disk. The function-local statics live until the
 * process ends, so each later call reuses what the first call made.
 */
#include "ApoioFuzz.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdlib>

void Falha(const char* alvo, const char* o_que)
{
    qCritical("%s: %s", alvo, o_que);
    // abort ends the process abnormally, which the fuzzer records as a crash on the current input.
    std::abort();
}

int ApresentadorSim::mostra(const QString&, const QString&, int estilo, const QString&)
{
    // Only the low four bits of estilo pick the answer, so bits above them never change it: a
    // retry/cancel box gets Cancelar and every other box gets Sim.
    return (estilo & 0xF) == Estilo::RepetirCancelar ? Resposta::Cancelar : Resposta::Sim;
}

void IniciaAplicacaoFuzz()
{
    // Static because QCoreApplication keeps argc and argv for its whole life; the static app is
    // built on the first call only, and later calls do nothing.
    static int argc = 1;
    static char nome[] = "fuzz";
    static char* argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
}

QSqlDatabase CopiaSementeEmMemoria(const QString& conexao)
{
    QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
    // ":memory:" gives this connection its own empty SQLite database.
    banco.setDatabaseName(QStringLiteral(":memory:"));
    if (!banco.open())
        Falha("fuzz", "cannot open the in-memory database");
    QSqlQuery q(banco);
    if (!q.exec(QStringLiteral("ATTACH DATABASE '%1' AS semente").arg(QStringLiteral(TAVO_SEMENTE))))
        Falha("fuzz", "cannot attach the seed database");
    QStringList tabelas, comandos;
    // Statements with NULL sql and SQLite's own objects are skipped; descending type puts "table"
    // rows before "index" rows, so each index is created after its table.
    q.exec(QStringLiteral("SELECT type, name, sql FROM semente.sqlite_master WHERE sql IS NOT NULL "
                          "AND name NOT LIKE 'sqlite_%' ORDER BY type DESC"));
    while (q.next()) {
        comandos << q.value(2).toString();
        if (q.value(0).toString() == QLatin1String("table"))
            tabelas << q.value(1).toString();
    }
    QSqlQuery c(banco);
    for (const QString& comando : comandos)
        if (!c.exec(comando))
            Falha("fuzz", "cannot copy the schema");
    // Rows are copied only after the whole schema exists; SELECT * lines up because each table was
    // created from the seed's own statement.
    for (const QString& t : tabelas)
        if (!c.exec(QStringLiteral("INSERT INTO main.\"%1\" SELECT * FROM semente.\"%1\"").arg(t)))
            Falha("fuzz", "cannot copy the rows");
    c.exec(QStringLiteral("DETACH DATABASE semente"));
    // SQLite leaves foreign keys off by default; they are switched on only after the copy, so the
    // order in which tables were filled cannot fail a key check.
    c.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    return banco;
}

QString PastaEntradas()
{
    // The XXXXXX part becomes a unique name; the static folder is removed when the process ends.
    static QTemporaryDir pasta(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                   ? QStringLiteral("/dev/shm/tavo-fuzz-XXXXXX")
                                   : QDir::tempPath() + QStringLiteral("/tavo-fuzz-XXXXXX"));
    if (!pasta.isValid())
        Falha("fuzz", "cannot make the input folder");
    return pasta.path();
}

void GravaEntrada(const QString& caminho, const uint8_t* dados, size_t tamanho)
{
    QFile arquivo(caminho);
    // Truncate keeps a shorter input from inheriting the tail of a longer one, and a short write
    // counts as a failure.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || arquivo.write(reinterpret_cast<const char*>(dados), qint64(tamanho)) != qint64(tamanho))
        Falha("fuzz", "cannot write the input file");
}
