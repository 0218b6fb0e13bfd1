/*
 * Works against the PostgreSQL test server named by the TAVO_TESTE_SERVIDOR folder, creating and
 * dropping per-test databases there. Each ConexaoServidor opens a connection under a fresh unique
 * name and removes it from Qt's registry when destroyed. A test database is copied from a seed
 * template. The first caller fills that seed from the seed file while holding an advisory lock, so
 * parallel tests wait for it.
 */
#include "ServidorTeste.h"

#include "Banco.h"
#include "EsquemaServidor.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

const QString BancoSemente = QStringLiteral("tavo_semente");
// Whoever makes the seed holds this lock, so that parallel tests wait for it.
constexpr int TravaSemente = 350035;

QString le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// A connection of its own on a database of the run's server.
class ConexaoServidor {
public:
    ConexaoServidor(EnderecoServidor servidor, const QString& banco)
        : m_nome(QUuid::createUuid().toString())
    {
        servidor.banco = banco;
        m_banco = AbreConexaoServidor(servidor, m_nome);
    }
    ~ConexaoServidor()
    {
        // The handle is released before removeDatabase; Qt warns and keeps the connection while a
        // QSqlDatabase still refers to it.
        m_banco.close();
        m_banco = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nome);
    }
    QSqlDatabase& banco() { return m_banco; }
    QString executa(const QString& sql)
    {
        QSqlQuery q(m_banco);
        return q.exec(sql) ? QString() : q.lastError().text();
    }

private:
    QString m_nome;
    QSqlDatabase m_banco;
};

QString criaSemente(const EnderecoServidor& servidor, const QString& arquivoSemente)
{
    ConexaoServidor principal(servidor, servidor.banco);
    if (const QString erro = principal.executa(QStringLiteral("CREATE DATABASE ") + BancoSemente); !erro.isEmpty())
        return erro;
    const QString conexaoArquivo = QUuid::createUuid().toString();
    QSqlError erro;
    {
        QSqlDatabase arquivo = AbreConexao(arquivoSemente, conexaoArquivo);
        ConexaoServidor semente(servidor, BancoSemente);
        erro = semente.banco().isOpen() ? CriaEsquemaServidor(arquivo, semente.banco()) : semente.banco().lastError();
        arquivo.close();
    }
    QSqlDatabase::removeDatabase(conexaoArquivo);
    if (!erro.isValid())
        return {};
    // A half-filled seed is dropped, so a later call under the lock finds no seed and builds it
    // again.
    principal.executa(QStringLiteral("DROP DATABASE ") + BancoSemente);
    return erro.text();
}

} // namespace

std::optional<EnderecoServidor> ServidorTeste()
{
    const QString pasta = qEnvironmentVariable("TAVO_TESTE_SERVIDOR");
    if (pasta.isEmpty())
        return std::nullopt;
    const ResultadoEndereco r = InterpretaEnderecoBanco(le(pasta + QStringLiteral("/url")));
    // A variable that is set but leads to no address is a broken fixture. The run stops rather
    // than quietly testing on the file alone.
    if (!r.servidor)
        qFatal("TAVO_TESTE_SERVIDOR names no running test server: %s", qPrintable(pasta));
    // The PostgreSQL client library reads PGPASSWORD when connecting, so no password goes into the
    // address.
    qputenv("PGPASSWORD", le(pasta + QStringLiteral("/senha")).toUtf8());
    return r.servidor;
}

QString CriaBancoServidorTeste(const QString& nome, const QString& arquivoSemente)
{
    const std::optional<EnderecoServidor> servidor = ServidorTeste();
    if (!servidor)
        return QStringLiteral("no test server");
    ConexaoServidor principal(*servidor, servidor->banco);
    if (!principal.banco().isOpen())
        return principal.banco().lastError().text();
    // The lock is held across the existence check, the seed's creation and the copy. Only one
    // caller builds the seed, and no copy starts while it is being filled.
    QString erro = principal.executa(QStringLiteral("SELECT pg_advisory_lock(%1)").arg(TravaSemente));
    QSqlQuery existe(principal.banco());
    existe.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
    existe.addBindValue(BancoSemente);
    // The seed is built only when the lock was taken and the query ran and found no row. A failed
    // existence query skips creation and goes straight to the copy.
    if (erro.isEmpty() && existe.exec() && !existe.next())
        erro = criaSemente(*servidor, arquivoSemente);
    if (erro.isEmpty())
        erro = principal.executa(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(nome, BancoSemente));
    // The unlock runs whatever the earlier steps returned, so waiting tests are always released.
    principal.executa(QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(TravaSemente));
    return erro;
}

QString CriaBancoVazioServidorTeste(const QString& nome)
{
    const std::optional<EnderecoServidor> servidor = ServidorTeste();
    if (!servidor)
        return QStringLiteral("no test server");
    ConexaoServidor principal(*servidor, servidor->banco);
    return principal.banco().isOpen() ? principal.executa(QStringLiteral("CREATE DATABASE ") + nome)
                                      : principal.banco().lastError().text();
}

void ExcluiBancoServidorTeste(const QString& nome)
{
    if (const std::optional<EnderecoServidor> servidor = ServidorTeste()) {
        ConexaoServidor principal(*servidor, servidor->banco);
        // IF EXISTS lets cleanup run after a failed creation. WITH (FORCE) ends sessions still
        // connected to the database.
        principal.executa(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome));
    }
}
