// The command-line tool's own overhead: "tavo verificar --todas" over 200
// declarations of 50 month debts against the same verifications called in
// this process, one after the other.
#include "ApoioBench.h"
#include "DeclaracaoBench.h"
#include "Progresso.h"
#include "Transacao.h"
#include "VerificaPendencias.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

namespace {

constexpr int Declaracoes = 200;
constexpr int Debitos = 50;
constexpr int Repeticoes = 3;
constexpr double Limite = 1.3;

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    BancoBench base;
    QSqlDatabase& banco = base.banco();
    if (!banco.isOpen())
        return 1;
    // The tool opens a whole program folder: the seed's accounts beside the database.
    const QString pasta = QFileInfo(banco.databaseName()).path();
    for (const QString nome : {"TAVOMensal36.ini", "TAVOMensal36.mdw"}) {
        if (!QFile::copy(QStringLiteral(TAVO_SEED_DIR "/") + nome, pasta + '/' + nome))
            return 1;
    }
    QList<qint64> ids;
    for (int i = 0; i < Declaracoes; ++i) {
        const qint64 id = criaDeclaracao(banco, QStringLiteral("%1000181").arg(11222333 + i, 8, 10, QLatin1Char('0')),
                                         Debitos);
        if (id == 0)
            return 1;
        ids << id;
    }

    const qint64 direto = MelhorTempo(Repeticoes, [&] {
        ProgressoNulo progresso;
        // Each in its own transaction, as the tool runs it: the ratio is the tool's overhead alone.
        for (const qint64 id : ids) {
            Transacao transacao(banco);
            if (!VerificaPendencias(banco, id, progresso).concluida || !transacao.confirma())
                return false;
        }
        return true;
    });
    const qint64 ferramenta = MelhorTempo(Repeticoes, [&] {
        QProcess tavo;
        tavo.start(QStringLiteral(TAVO_CLI), {"verificar", "--todas", "--programa", pasta});
        // Exit 1 is a declaration with errors, still a complete run; 2 is a refused call.
        // Every declaration ends with its count line.
        return tavo.waitForFinished(600000) && tavo.exitStatus() == QProcess::NormalExit && tavo.exitCode() < 2
            && tavo.readAllStandardOutput().count(" aviso(s)\n") == Declaracoes;
    });
    if (direto < 0 || ferramenta < 0) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    return ConfereRazao("tavo verificar --todas (200 x 50 debts)", ferramenta, direto, Limite) ? 0 : 1;
}
