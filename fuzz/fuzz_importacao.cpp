// Feeds arbitrary bytes to the import as a declaration file, on an in-memory
// copy of the seed database that is emptied after each input.
#include "LerDisquete.h"
#include "Mensagens.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

// Answers every box with Sim, so that replacing is accepted and retries
// stop at once (the run gives up on any engine error after one retry box).
class ApresentadorSim : public ApresentadorMensagens {
public:
    int mostra(const QString&, const QString&, int estilo, const QString&) override
    {
        return (estilo & 0xF) == Estilo::RepetirCancelar ? Resposta::Cancelar : Resposta::Sim;
    }
};

void Falha(const char* o_que)
{
    qCritical("fuzz_importacao: %s", o_que);
    std::abort();
}

QSqlDatabase CopiaSementeEmMemoria()
{
    QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz"));
    banco.setDatabaseName(QStringLiteral(":memory:"));
    if (!banco.open())
        Falha("cannot open the in-memory database");
    QSqlQuery q(banco);
    if (!q.exec(QStringLiteral("ATTACH DATABASE '%1' AS semente").arg(QStringLiteral(TAVO_SEMENTE))))
        Falha("cannot attach the seed database");
    QStringList tabelas, indices;
    q.exec(QStringLiteral("SELECT type, name, sql FROM semente.sqlite_master WHERE sql IS NOT NULL "
                          "AND name NOT LIKE 'sqlite_%' ORDER BY type DESC"));
    QStringList comandos;
    while (q.next()) {
        comandos << q.value(2).toString();
        if (q.value(0).toString() == QLatin1String("table"))
            tabelas << q.value(1).toString();
    }
    QSqlQuery c(banco);
    for (const QString& comando : comandos)
        if (!c.exec(comando))
            Falha("cannot copy the schema");
    for (const QString& t : tabelas)
        if (!c.exec(QStringLiteral("INSERT INTO main.\"%1\" SELECT * FROM semente.\"%1\"").arg(t)))
            Falha("cannot copy the rows");
    c.exec(QStringLiteral("DETACH DATABASE semente"));
    c.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    return banco;
}

struct Ambiente {
    int argc = 1;
    char nome[16] = "fuzz_importacao";
    char* argv[2] = {nome, nullptr};
    QCoreApplication app{argc, argv};
    QTemporaryDir pasta;
    QSqlDatabase banco = CopiaSementeEmMemoria();
    EstadoTela tela;
    ApresentadorSim apresentador;
    Mensageiro mensagens{banco, QStringLiteral(TAVO_SEMENTE), tela, apresentador};
    ObservadorImportacao observador;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    static Ambiente a;
    QFile arquivo(a.pasta.filePath(QStringLiteral("TAVOMENSAL.TXT")));
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Falha("cannot write the input file");
    arquivo.write(reinterpret_cast<const char*>(dados), qint64(tamanho));
    arquivo.close();

    LerDisquete(a.banco, a.pasta.path(), QStringLiteral("TAVOMENSAL.TXT"), a.mensagens, a.observador);

    QSqlQuery q(a.banco);
    for (const char* tabela : {"DECLARACAO", "ERRO", "CHAVES_TXT"})
        if (!q.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela))))
            Falha("cannot empty the database");
    // A run must leave no transaction open behind it.
    if (!a.banco.transaction())
        Falha("a transaction was left open");
    a.banco.rollback();
    return 0;
}
