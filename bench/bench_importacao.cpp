// Importing declaration files of 1,000 and 10,000 IPI debts, each paid by
// five DARFs: against each other, and the larger one against a bare
// prepared load of the rows it stores.
#include "ApoioBench.h"
#include "ImportacaoBench.h"
#include "LerDisquete.h"
#include "Mensagens.h"
#include "Transacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Each measure takes the fastest of three runs, and each run imports into its own fresh copy of
// the seed database.
constexpr int Repeticoes = 3;
// Answers Sim to every message shown, so any question the import raises is accepted and the run
// never waits for a user.
class ApresentadorSim : public ApresentadorMensagens {
public:
    int mostra(const QString&, const QString&, int, const QString&) override { return Resposta::Sim; }
};

// The best of the runs, each into a fresh copy of the seed; -1 when one failed.
qint64 Melhor(const std::function<bool(QSqlDatabase&, QElapsedTimer&)>& trabalho)
{
    // Starting at -1 lets the first run's time be taken as it is; runs of 5, 3 and 4 ms give 3 ms.
    qint64 melhor = -1;
    for (int r = 0; r < Repeticoes; ++r) {
        BancoBench copia;
        QElapsedTimer t;
        // A copy that did not open, or a job that failed, ends the whole measure with -1, and main
        // turns that into exit code 2.
        if (!copia.banco().isOpen() || !trabalho(copia.banco(), t))
            return -1;
        const qint64 ns = t.nsecsElapsed();
        melhor = melhor < 0 ? ns : std::min(melhor, ns);
    }
    return melhor;
}

qint64 Importa(const QString& pasta, const QString& nome)
{
    return Melhor([&](QSqlDatabase& banco, QElapsedTimer& t) {
        EstadoTela tela;
        ApresentadorSim apresentador;
        Mensageiro mensagens{banco, banco.databaseName(), tela, apresentador};
        ObservadorImportacao observador;
        // The timer starts only after the presenter and messenger are built, so only the
        // LerDisquete call is timed.
        t.start();
        const ResultadoImportacao r = LerDisquete(banco, pasta, nome, mensagens, observador);
        if (!r.concluida) {
            // On failure the rows left in ERRO are printed to stderr; the time no longer matters
            // because the result is -1.
            QSqlQuery q(QStringLiteral("SELECT No_Pasta, Nu_Ficha, Nu_Mensagem FROM ERRO"), banco);
            while (q.next())
                std::fprintf(stderr, "%s field %s: %s\n", qPrintable(q.value(0).toString()),
                             qPrintable(q.value(1).toString()), qPrintable(q.value(2).toString()));
        }
        return r.concluida;
    });
}

qint64 CargaSimples(int debitos)
{
    return Melhor([&](QSqlDatabase& banco, QElapsedTimer& t) {
        // The timer starts before the transaction opens, so opening it and committing it are both
        // counted.
        t.start();
        Transacao transacao(banco);
        const qint64 id = InsereDeclaracaoImportacao(banco);
        LinhasImportacao linhas(banco);
        // The short circuit inserts no rows when the declaration id is 0, and commits only when
        // every row went in.
        return id != 0 && linhas.insere(id, debitos) && transacao.confirma();
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString mil = QStringLiteral("mil.txt");
    const QString dezMil = QStringLiteral("dezmil.txt");
    // A setup failure exits with 2, which keeps it apart from a ratio outside its limit (exit 1).
    if (!pasta.isValid() || !GeraArquivo(1000, pasta.filePath(mil)) || !GeraArquivo(10000, pasta.filePath(dezMil)))
        return 2;
    const qint64 tMil = Importa(pasta.path(), mil);
    const qint64 tDezMil = Importa(pasta.path(), dezMil);
    const qint64 tCarga = CargaSimples(10000);
    // Using <= 0 rejects the -1 of a failed measure, and also a zero time that would break a
    // ratio.
    if (tMil <= 0 || tDezMil <= 0 || tCarga <= 0)
        return 2;
    bool dentro = ConfereRazao("import 10k debts / bare load of their rows", tDezMil, tCarga, 3);
    // The earlier result is ANDed after the call, so the second check runs and prints even when
    // the first failed.
    dentro = ConfereRazao("import 10k debts / import 1k debts", tDezMil, tMil, 12) && dentro;
    return dentro ? 0 : 1;
}
