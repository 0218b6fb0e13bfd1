/*
 * Owns a uniquely named connection for one scope.
 */
#include "ConexaoTemporaria.h"

#include "Banco.h"

#include <QUuid>

ConexaoTemporaria::ConexaoTemporaria(const QString& caminho)
    : m_nome(QUuid::createUuid().toString())
{
    m_banco = AbreConexao(caminho, m_nome);
}

ConexaoTemporaria::~ConexaoTemporaria()
{
    m_banco.close();
    // Dropping this handle first leaves no copy holding the connection when removeDatabase runs.
    m_banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_nome);
}
