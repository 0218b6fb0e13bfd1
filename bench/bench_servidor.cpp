// The server database against the database file on the same work: writing
// the delivery file of a declaration of 1,000 IPI debts each paid by five
// DARFs, verifying it, and importing that file (replacing the declaration). Each server time over the
// file's (limit 2), and the statements the server received for each run,
// counted from its own log: every one is a round trip.
// Needs the folder of a running test server that flushes to disk, as the
// file does at each commit (scripts/servidor-teste.sh inicia FOLDER
// duravel), in TAVO_TESTE_SERVIDOR.
#include "ApoioBench.h"
#include "Banco.h"
#include "GravaArquivoEntrega.h"
#include "ImportacaoBench.h"
#include "LerDisquete.h"
#include "Mensagens.h"
#include "Migracao.h"
#include "ServidorTeste.h"
#include "Transacao.h"
#include "VerificaPendencias.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <optional>

namespace {

constexpr int Repeticoes = 3;
constexpr int Debitos = 1000;

// Replaces the declaration the import finds; gives up at any error box.
class ApresentadorSubstitui : public ApresentadorMensagens {
public:
    int mostra(const QString& codigo, const QString&, int, const QString&) override
    {
        return codigo == QLatin1String("900010") ? Resposta::Sim : Resposta::Cancelar;
    }
};

// The statements the server logs for one connection during one run. The
// log is on only then: writing every statement to it would slow the timed runs.
class ContaIdas {
public:
    explicit ContaIdas(const QSqlDatabase& servidor)
        : m_servidor(servidor)
    {
        QFile dados(qEnvironmentVariable("TAVO_TESTE_SERVIDOR") + QStringLiteral("/dados"));
        if (dados.open(QIODevice::ReadOnly))
            m_log = QString::fromUtf8(dados.readAll()).trimmed() + QStringLiteral("/servidor.log");
        QSqlQuery q(servidor);
        if (q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next())
            m_marca = QStringLiteral(" [%1] LOG:  statement: ").arg(q.value(0).toInt()).toUtf8();
    }
    // The statements of the run; -1 when they could not be counted.
    qint64 conta(const std::function<bool()>& execucao)
    {
        const qint64 inicio = QFileInfo(m_log).size();
        if (!registra(QStringLiteral("all")))
            return -1;
        const bool ok = execucao();
        registra(QStringLiteral("none"));
        QFile f(m_log);
        if (!ok || !f.open(QIODevice::ReadOnly) || !f.seek(inicio))
            return -1;
        // The statement that turns the log off is logged too.
        return f.readAll().count(m_marca) - 1;
    }

private:
    bool registra(const QString& quais)
    {
        return QSqlQuery(m_servidor).exec(QStringLiteral("SET log_statement = '%1'").arg(quais));
    }

    QSqlDatabase m_servidor;
    QString m_log;
    QByteArray m_marca;
};

// Whether the server flushes its commits to disk, as the file does.
bool FazFlush(const EnderecoServidor& endereco)
{
    const QString conexao = QStringLiteral("bench_servidor_fsync");
    bool liga = false;
    {
        QSqlQuery q(AbreConexaoServidor(endereco, conexao));
        liga = q.exec(QStringLiteral("SHOW fsync")) && q.next() && q.value(0).toString() == QLatin1String("on");
    }
    QSqlDatabase::removeDatabase(conexao);
    return liga;
}

// What a run gave, to tell that both engines did the same work; empty when it failed.
using Resultado = std::optional<QByteArray>;

Resultado verifica(const QSqlDatabase& banco, qint64 id)
{
    // Undone at the end, so that each run finds the same rows.
    Transacao transacao(banco);
    ProgressoNulo progresso;
    const ResultadoVerificacao r = VerificaPendencias(banco, id, progresso);
    if (!r.concluida)
        return std::nullopt;
    return QByteArray::number(r.QtdErros) + ' ' + QByteArray::number(r.QtdAvisos);
}

Resultado grava(const QSqlDatabase& banco, qint64 id, const QString& caminho)
{
    ProgressoNulo progresso;
    QFile f(caminho);
    if (!GravaArquivoEntrega(banco, id, caminho, progresso).gravado || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

Resultado importa(const QSqlDatabase& banco, const QString& arquivo)
{
    EstadoTela tela;
    ApresentadorSubstitui apresentador;
    Mensageiro mensagens{banco, banco.databaseName(), tela, apresentador};
    ObservadorImportacao observador;
    const QFileInfo info(arquivo);
    if (!LerDisquete(banco, info.absolutePath(), info.fileName(), mensagens, observador).concluida)
        return std::nullopt;
    return QByteArray::number(ContaDeclaracoes(banco));
}

// Times the work on both engines, prints the ratio and the server's
// statements; false above the limit, or when the engines did not give the
// same result (then the times do not compare).
bool compara(const char* nome, QSqlDatabase& arquivo, QSqlDatabase& servidor, ContaIdas& idas,
             const std::function<Resultado(QSqlDatabase&)>& trabalho)
{
    Resultado noArquivo, noServidor;
    const qint64 tArquivo = MelhorTempo(Repeticoes, [&] { return (noArquivo = trabalho(arquivo)).has_value(); });
    const qint64 tServidor = MelhorTempo(Repeticoes, [&] { return (noServidor = trabalho(servidor)).has_value(); });
    const qint64 statements = idas.conta([&] { return trabalho(servidor).has_value(); });
    if (tArquivo <= 0 || tServidor <= 0) {
        std::printf("%s: not measured: the run failed on the %s\n", nome, tArquivo <= 0 ? "file" : "server");
        return false;
    }
    std::printf("%s: file %.1f ms, server %.1f ms; server statements %lld a run (%.2f a debt)\n", nome,
                tArquivo / 1e6, tServidor / 1e6, statements, statements / double(Debitos));
    if (noArquivo != noServidor) {
        std::printf("%s: not compared: the server's result differs from the file's\n", nome);
        return false;
    }
    return ConfereRazao(nome, tServidor, tArquivo, 2);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<EnderecoServidor> endereco = ServidorTeste();
    if (!endereco) {
        std::fprintf(stderr, "bench_servidor: set TAVO_TESTE_SERVIDOR to a running test server's folder "
                             "(scripts/servidor-teste.sh inicia FOLDER)\n");
        return 2;
    }
    if (!FazFlush(*endereco)) {
        std::fprintf(stderr, "bench_servidor: the server runs with fsync off, which the file does not: start it "
                             "with \"scripts/servidor-teste.sh inicia FOLDER duravel\"\n");
        return 2;
    }
    BancoBench semente;
    QSqlDatabase& arquivo = semente.banco();
    QTemporaryDir pasta;
    qint64 id = 0;
    if (arquivo.isOpen()) {
        Transacao transacao(arquivo);
        id = InsereDeclaracaoImportacao(arquivo);
        LinhasImportacao linhas(arquivo);
        if (id == 0 || !linhas.insere(id, Debitos) || !transacao.confirma())
            id = 0;
    }
    if (id == 0 || !pasta.isValid())
        return 2;

    // The same rows on the server, the way an office moves there.
    const QString nome = QStringLiteral("b") + QUuid::createUuid().toString(QUuid::Id128);
    if (const QString erro = CriaBancoVazioServidorTeste(nome); !erro.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 2;
    }
    EnderecoServidor destino = *endereco;
    destino.banco = nome;
    bool dentro = true;
    {
        QSqlDatabase servidor = AbreConexaoServidor(destino, QStringLiteral("bench_servidor"));
        ProgressoNulo progresso;
        const ResultadoMigracao m = MigraParaServidor(arquivo, servidor, progresso);
        if (!m.feita) {
            std::fprintf(stderr, "%s\n", qPrintable(MotivoMigracao(m)));
            return 2;
        }
        ContaIdas idas(servidor);
        const QString entrega = pasta.filePath(QStringLiteral("entrega.dec"));
        dentro = compara("write 1k debts, server / file", arquivo, servidor, idas,
                         [&](QSqlDatabase& banco) { return grava(banco, id, entrega); });
        dentro = compara("verify 1k debts, server / file", arquivo, servidor, idas,
                         [&](QSqlDatabase& banco) { return verifica(banco, id); })
            && dentro;
        dentro = compara("import 1k debts, server / file", arquivo, servidor, idas,
                         [&](QSqlDatabase& banco) { return importa(banco, entrega); })
            && dentro;
        servidor.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_servidor"));
    ExcluiBancoServidorTeste(nome);
    return dentro ? 0 : 1;
}
