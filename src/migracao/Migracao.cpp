/*
 * Copies all tables between the data folder's file and a server database, in one direction per
 * call, and reports the outcome. Migra opens a named server connection, hands it to
 * MigraParaServidor or MigraDoServidor, and then removes it. Both directions first require the
 * file to be local and the address to be a server, through confereMotores. Towards the server, the
 * schema and rows are created in a database with no tables. From the server, a read-only snapshot
 * is copied table by table into the file inside one write transaction. The result carries either
 * the program's reason or the engine's error, and MotivoMigracao turns it into text.
 */
#include "Migracao.h"

#include "Banco.h"
#include "CopiaLinhas.h"
#include "EsquemaServidor.h"
#include "Motor.h"
#include "Transacao.h"

#include <QSqlQuery>

namespace {

// A refusal in the program's words, with feita left false and no engine error.
ResultadoMigracao recusa(const QString& motivo)
{
    ResultadoMigracao r;
    r.motivo = motivo;
    return r;
}

ResultadoMigracao falha(const QSqlError& erro)
{
    ResultadoMigracao r;
    r.erro = erro;
    return r;
}

// Gives an empty string when the query fails or HEADER has no row, and an empty server version
// counts as a refusal.
QString versaoBanco(const QSqlDatabase& banco)
{
    QSqlQuery q(banco);
    return q.exec(QStringLiteral("SELECT Versao FROM HEADER")) && q.next() ? q.value(0).toString() : QString();
}

std::optional<ResultadoMigracao> confereMotores(const QSqlDatabase& arquivo, const QSqlDatabase& servidor)
{
    if (NoServidor(arquivo))
        return recusa(QStringLiteral("O banco de dados atual já está no servidor."));
    if (!NoServidor(servidor))
        return recusa(QStringLiteral("O endereço não é de um banco de dados no servidor."));
    return std::nullopt;
}

void avancaTabelas(Progresso& progresso, int feitas, int total)
{
    // The percentage of tables done, e.g. 3 of 12 gives 25. qMax keeps a total of 0 from dividing
    // by zero.
    progresso.avanca(100.0 * feitas / qMax(1, total));
}

} // namespace

ResultadoMigracao Migra(const QSqlDatabase& arquivo, const EnderecoServidor& endereco, bool paraServidor,
                        Progresso& progresso)
{
    const QString nomeConexao = QStringLiteral("migracao");
    ResultadoMigracao r;
    {
        const QSqlDatabase servidor = AbreConexaoServidor(endereco, nomeConexao);
        if (!servidor.isOpen())
            r.motivo = TextoFalhaConexao(endereco, servidor.lastError());
        else
            r = paraServidor ? MigraParaServidor(arquivo, servidor, progresso)
                             : MigraDoServidor(servidor, arquivo, progresso);
    }
    QSqlDatabase::removeDatabase(nomeConexao);
    return r;
}

QString MotivoMigracao(const ResultadoMigracao& r)
{
    // An engine error takes precedence over the program's reason.
    return r.erro.isValid() ? QStringLiteral("O banco de dados recusou a migração; nada foi copiado: ")
            + r.erro.text().trimmed()
                            : r.motivo;
}

ResultadoMigracao MigraParaServidor(const QSqlDatabase& arquivo, const QSqlDatabase& servidor, Progresso& progresso)
{
    if (const auto r = confereMotores(arquivo, servidor))
        return *r;
    QSqlQuery q(servidor);
    // Counts the tables in the server's current schema, a PostgreSQL catalog query; any table at
    // all refuses the run.
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname = current_schema()")) || !q.next())
        return falha(q.lastError());
    if (q.value(0).toInt() > 0)
        return recusa(QStringLiteral("O banco de dados do servidor já tem tabelas: a migração pede um banco vazio."));
    ResultadoMigracao r;
    // The count is taken from the file, before copying, and reported on success.
    r.declaracoes = ContaDeclaracoes(arquivo);
    progresso.texto(QStringLiteral("Copiando as tabelas para o servidor..."));
    r.erro = CriaEsquemaServidor(arquivo, servidor,
                                 [&](int feitas, int total) { avancaTabelas(progresso, feitas, total); });
    r.feita = !r.erro.isValid();
    return r;
}

ResultadoMigracao MigraDoServidor(const QSqlDatabase& servidor, const QSqlDatabase& arquivo, Progresso& progresso)
{
    if (const auto r = confereMotores(arquivo, servidor))
        return *r;
    // Any declaration already in the file refuses the run, before the server is read.
    if (ContaDeclaracoes(arquivo) != 0)
        return recusa(QStringLiteral("O banco de dados da pasta de dados já tem declarações: a migração pede um "
                                     "banco sem declarações."));
    // One snapshot of the server, whatever the other stations write meanwhile.
    Transacao leitura(servidor);
    if (!leitura.aberta())
        return falha(servidor.lastError());
    QSqlQuery instantaneo(servidor);
    // This runs first in the transaction, as PostgreSQL requires, before any read including the
    // version check below.
    if (!instantaneo.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY")))
        return falha(instantaneo.lastError());
    const QString versao = versaoBanco(servidor);
    if (versao.isEmpty() || versao != versaoBanco(arquivo))
        return recusa(QStringLiteral("O banco de dados do servidor não é desta versão do programa."));
    QSqlError erro;
    const QVector<TabelaCopia> tabelas = TabelasCopia(arquivo, erro);
    if (erro.isValid())
        return falha(erro);

    Transacao escrita(arquivo);
    QSqlQuery q(arquivo);
    // Rows refer to rows of tables copied after them only while the copy runs.
    if (!escrita.aberta() || !q.exec(QStringLiteral("PRAGMA defer_foreign_keys = ON")))
        return falha(escrita.aberta() ? q.lastError() : arquivo.lastError());
    progresso.texto(QStringLiteral("Copiando as tabelas do servidor..."));
    const Motor& motor = MotorDe(arquivo);
    for (int i = 0; i < tabelas.size(); ++i) {
        const TabelaCopia& t = tabelas.at(i);
        // Each table is emptied just before its rows come, all inside the same write transaction,
        // and its name is written as the file's engine needs.
        if (!q.exec(QStringLiteral("DELETE FROM ") + motor.nomeSql(t.nome)))
            return falha(q.lastError());
        if (const QSqlError e = CopiaLinhas(servidor, arquivo, t.nome, t.colunas); e.isValid())
            return falha(e);
        avancaTabelas(progresso, i + 1, int(tabelas.size()));
    }
    ResultadoMigracao r;
    // The count is taken inside the transaction, just before it is committed.
    r.declaracoes = ContaDeclaracoes(arquivo);
    if (!escrita.confirma())
        return falha(arquivo.lastError());
    r.feita = true;
    return r;
}
