#include "Transacao.h"

#include "LoteComandos.h"
#include "Motor.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// Open guards per connection name: the engine has one transaction per
// connection, whichever QSqlDatabase copy a guard was given.
int& profundidade(const QSqlDatabase& banco)
{
    static QHash<QString, int> niveis;
    return niveis[banco.connectionName()];
}

QString pontoSalvamento(int nivel)
{
    return QStringLiteral("nivel_") + QString::number(nivel);
}

} // namespace

Transacao::Transacao(QSqlDatabase banco)
    : m_banco(std::move(banco))
{
    int& nivel = profundidade(m_banco);
    const bool aberta = nivel == 0 ? m_banco.transaction()
                                   : executa(QStringLiteral("SAVEPOINT ") + pontoSalvamento(nivel + 1));
    if (aberta)
        m_nivel = ++nivel;
}

Transacao::~Transacao()
{
    if (aberta())
        desfaz();
}

bool Transacao::confirma()
{
    if (!aberta())
        return false;
    const bool ok = m_nivel == 1 ? m_banco.commit()
                                 : executa(QStringLiteral("RELEASE SAVEPOINT ") + pontoSalvamento(m_nivel));
    if (!ok) {
        desfaz();
        return false;
    }
    --profundidade(m_banco);
    m_nivel = 0;
    return true;
}

bool Transacao::executa(const QString& comando)
{
    // The file's engine runs a batch's savepoints from statements prepared
    // once, not once per guarded row; the server does not prepare them.
    if (NoServidor(m_banco))
        return QSqlQuery(m_banco).exec(comando);
    std::optional<QSqlQuery> q = ComandoPreparado(m_banco, comando);
    if (!q || !q->exec())
        return false;
    q->finish();
    return true;
}

void Transacao::desfaz()
{
    if (m_nivel == 1) {
        m_banco.rollback();
    } else {
        // ROLLBACK TO keeps the savepoint open; releasing it then drops it.
        const QString nome = pontoSalvamento(m_nivel);
        executa(QStringLiteral("ROLLBACK TO SAVEPOINT ") + nome);
        executa(QStringLiteral("RELEASE SAVEPOINT ") + nome);
    }
    --profundidade(m_banco);
    m_nivel = 0;
}

QSqlError ExecutaRecuperavel(const QSqlDatabase& banco, const std::function<QSqlError()>& passo)
{
    if (profundidade(banco) == 0 || !NoServidor(banco))
        return passo();
    Transacao pontoSalvamento(banco);
    const QSqlError erro = passo();
    if (!erro.isValid())
        pontoSalvamento.confirma();
    return erro;
}
