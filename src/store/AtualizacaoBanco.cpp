#include "AtualizacaoBanco.h"

#include "ConexaoTemporaria.h"
#include "Transacao.h"

#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <filesystem>

namespace {

// The one delivered table users add rows to (revenue-code maintenance),
// and the mark of the rows they added.
const QString TabelaCodigos = QStringLiteral("TRIBUTO");
const QString FiltroCodigosUsuario = QStringLiteral(" WHERE In_KWD = '1'");

QString versao(const QString& caminho)
{
    ConexaoTemporaria conexao(caminho);
    QSqlQuery q(conexao.banco());
    if (!conexao.banco().isOpen() || !q.exec(QStringLiteral("SELECT Versao FROM HEADER")) || !q.next())
        return {};
    return q.value(0).toString();
}

// Versions of one form ("TAVOM3.6" and three digits per number) order as texts.
bool anterior(const QString& versao, const QString& esperada)
{
    return !versao.isEmpty() && versao.size() == esperada.size() && versao < esperada;
}

QString nomeSql(const QSqlDatabase& banco, const QString& nome)
{
    return banco.driver()->escapeIdentifier(nome, QSqlDriver::TableName);
}

QStringList colunas(const QSqlDatabase& banco, const QString& esquema, const QString& tabela)
{
    QSqlQuery q(banco);
    QStringList r;
    if (q.exec(QStringLiteral("PRAGMA %1.table_info(%2)").arg(esquema, nomeSql(banco, tabela))))
        while (q.next())
            r << q.value(1).toString();
    return r;
}

bool vazia(const QSqlDatabase& banco, const QString& tabela)
{
    QSqlQuery q(banco);
    return q.exec(QStringLiteral("SELECT 1 FROM main.%1 LIMIT 1").arg(nomeSql(banco, tabela))) && !q.next();
}

// The new file's tables in the order they were created.
QStringList tabelas(const QSqlDatabase& banco)
{
    QSqlQuery q(banco);
    QStringList r;
    if (q.exec(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                              "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")))
        while (q.next())
            r << q.value(0).toString();
    return r;
}

// Copies, by column name, the user's rows of the tables the seed delivers
// empty and the codes users added; a column the seed dropped is left
// behind, one it added takes its default.
bool copiaLinhas(const QSqlDatabase& banco)
{
    for (const QString& tabela : tabelas(banco)) {
        const QStringList doUsuario = colunas(banco, QStringLiteral("usuario"), tabela);
        QStringList comuns;
        for (const QString& coluna : colunas(banco, QStringLiteral("main"), tabela))
            if (doUsuario.contains(coluna, Qt::CaseInsensitive))
                comuns << banco.driver()->escapeIdentifier(coluna, QSqlDriver::FieldName);
        if (comuns.isEmpty())
            continue;
        QString comando = QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM usuario.%1");
        if (!vazia(banco, tabela)) {
            if (tabela.compare(TabelaCodigos, Qt::CaseInsensitive) != 0)
                continue;
            comando = QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) SELECT %2 FROM usuario.%1")
                + FiltroCodigosUsuario;
        }
        if (!QSqlQuery(banco).exec(comando.arg(nomeSql(banco, tabela), comuns.join(','))))
            return false;
    }
    return true;
}

// Keys of deleted rows are not given out again: the user's counters win
// where they ran further than the copied rows.
bool copiaSequencias(const QSqlDatabase& banco)
{
    QSqlQuery existe(banco);
    if (!existe.exec(QStringLiteral("SELECT 1 FROM usuario.sqlite_master WHERE name = 'sqlite_sequence'")))
        return false;
    if (!existe.next())
        return true;
    QSqlQuery q(banco);
    return q.exec(QStringLiteral("UPDATE main.sqlite_sequence SET seq = u.seq FROM usuario.sqlite_sequence AS u "
                                 "WHERE u.name = sqlite_sequence.name AND u.seq > sqlite_sequence.seq"))
        && q.exec(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) SELECT u.name, u.seq "
                                 "FROM usuario.sqlite_sequence AS u "
                                 "WHERE u.name IN (SELECT name FROM main.sqlite_master WHERE type = 'table') "
                                 "AND u.name NOT IN (SELECT name FROM main.sqlite_sequence)"));
}

bool semOrfas(const QSqlDatabase& banco)
{
    QSqlQuery q(banco);
    return q.exec(QStringLiteral("PRAGMA main.foreign_key_check")) && !q.next();
}

bool reconstroi(const QSqlDatabase& banco, const QString& caminhoBanco)
{
    QSqlQuery q(banco);
    // Rows go in table by table; the relations are checked once all are in.
    if (!banco.isOpen() || !q.exec(QStringLiteral("PRAGMA foreign_keys = OFF")))
        return false;
    q.prepare(QStringLiteral("ATTACH DATABASE ? AS usuario"));
    q.addBindValue(caminhoBanco);
    if (!q.exec())
        return false;
    bool ok = false;
    {
        Transacao transacao(banco);
        ok = transacao.aberta() && copiaLinhas(banco) && copiaSequencias(banco) && semOrfas(banco)
            && transacao.confirma();
    }
    return QSqlQuery(banco).exec(QStringLiteral("DETACH DATABASE usuario")) && ok;
}

bool integro(const QString& caminho)
{
    ConexaoTemporaria conexao(caminho);
    QSqlQuery q(conexao.banco());
    return conexao.banco().isOpen() && q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next()
        && q.value(0).toString() == QLatin1String("ok") && !q.next();
}

} // namespace

AtualizacaoBanco AtualizaPelaSemente(const QString& caminhoBanco, const QString& caminhoSemente,
                                     const QString& versaoEsperada)
{
    const QString doUsuario = versao(caminhoBanco);
    if (!anterior(doUsuario, versaoEsperada) || versao(caminhoSemente) != versaoEsperada)
        return AtualizacaoBanco::Desnecessaria;
    const QString novo = caminhoBanco + QStringLiteral(".novo");
    QFile::remove(novo);
    if (!QFile::copy(caminhoSemente, novo)
        || !QFile::setPermissions(novo, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        QFile::remove(novo);
        return AtualizacaoBanco::Falhou;
    }
    bool ok = false;
    {
        ConexaoTemporaria conexao(novo);
        ok = reconstroi(conexao.banco(), caminhoBanco);
    }
    if (!ok || !integro(novo)) {
        QFile::remove(novo);
        return AtualizacaoBanco::Falhou;
    }
    // rename(2) swaps the files in one step: the old database stays whole until then.
    std::error_code erro;
    std::filesystem::rename(novo.toStdString(), caminhoBanco.toStdString(), erro);
    if (erro) {
        QFile::remove(novo);
        return AtualizacaoBanco::Falhou;
    }
    return AtualizacaoBanco::Feita;
}
