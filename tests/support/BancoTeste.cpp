/*
 * Gives each test a private database: the seed files are copied into a new temporary folder, and
 * then either a uniquely named server database is created and named in the folder's settings, or
 * the copied file is opened. The destructor closes and removes the connection and drops any server
 * database it made.
 */
#include "BancoTeste.h"

#include "Banco.h"
#include "Motor.h"
#include "ServidorTeste.h"

#include <QFile>
#include <QSettings>
#include <QUuid>
#include <stdexcept>

BancoTeste::BancoTeste()
    : m_conexao(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    const QString semente = QStringLiteral(TAVO_SEED_DIR);
    for (const QString& nome : {QStringLiteral("TAVOMensal36.mdb"), QStringLiteral("TAVOMensal36.mdw"),
                               QStringLiteral("TAVOMensal36.ini")}) {
        const QString destino = m_pasta.filePath(nome);
        if (!QFile::copy(semente + '/' + nome, destino))
            throw std::runtime_error("cannot copy the seed file " + nome.toStdString());
        QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (std::optional<EnderecoServidor> servidor = ServidorTeste()) {
        // The server database is named after the connection's UUID without hyphens, behind a
        // letter: 1b4e28ba-2fa1-... becomes t1b4e28ba2fa1..., so each fixture gets its own
        // database.
        m_bancoServidor = QStringLiteral("t") + QString(m_conexao).remove('-');
        if (const QString erro = CriaBancoServidorTeste(m_bancoServidor, caminho()); !erro.isEmpty())
            throw std::runtime_error("cannot make the test database on the server: " + erro.toStdString());
        servidor->banco = m_bancoServidor;
        m_endereco = servidor->texto();
        QSettings(m_pasta.filePath(NomeArquivoContas), QSettings::IniFormat).setValue(QStringLiteral("Banco"), m_endereco);
        m_banco = AbreConexaoServidor(*servidor, m_conexao);
    } else {
        m_banco = AbreConexao(caminho(), m_conexao);
    }
    if (!m_banco.isOpen())
        throw std::runtime_error("cannot open the test database");
}

BancoTeste::~BancoTeste()
{
    // The handle is closed and released before removeDatabase, so no copy of this connection is
    // still held when it is removed; the server database is dropped only after that.
    m_banco.close();
    m_banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_conexao);
    if (!m_bancoServidor.isEmpty())
        ExcluiBancoServidorTeste(m_bancoServidor);
}

QSqlDatabase BancoTeste::abreOutraConexao(const QString& nome) const
{
    if (m_endereco.isEmpty())
        return AbreConexao(caminho(), nome);
    return AbreConexaoServidor(*InterpretaEnderecoBanco(m_endereco).servidor, nome);
}

QString BancoTeste::caminho() const
{
    return m_pasta.filePath(QStringLiteral("TAVOMensal36.mdb"));
}

// Always false on the file; on the server a code such as 22001 matches while 23505 does not.
bool ValorQueSoOArquivoGuarda(const QSqlDatabase& banco, const QSqlError& erro)
{
    // Class 22 of the server's error codes: data exceptions.
    return NoServidor(banco) && erro.nativeErrorCode().startsWith(QLatin1String("22"));
}

// Every call is kept in order; the answer is the code's entry in respostas, or respostaPadrao when
// it has none.
int ApresentadorTeste::mostra(const QString& codigo, const QString& texto, int estilo, const QString& titulo)
{
    mostradas.append({codigo, texto, estilo, titulo});
    return respostas.value(codigo, respostaPadrao);
}

QStringList ApresentadorTeste::codigos() const
{
    QStringList r;
    for (const Mostrada& m : mostradas)
        r << m.codigo;
    return r;
}
