#include "BancoTeste.h"

#include "Banco.h"

#include <QFile>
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
    m_banco = AbreConexao(caminho(), m_conexao);
    if (!m_banco.isOpen())
        throw std::runtime_error("cannot open the test database");
}

BancoTeste::~BancoTeste()
{
    m_banco.close();
    m_banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_conexao);
}

QString BancoTeste::caminho() const
{
    return m_pasta.filePath(QStringLiteral("TAVOMensal36.mdb"));
}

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
