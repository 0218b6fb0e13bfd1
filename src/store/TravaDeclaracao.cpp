#include "TravaDeclaracao.h"

#include "Mensagens.h"
#include "Motor.h"
#include "RetornaDados.h"

#include <QSqlQuery>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

// The first key of the two the server's advisory locks take: it sets the
// program's locks apart from any other of the same database ("TAVD").
constexpr qint64 ClasseTrava = 0x54415644;

// The answer of the server's lock function; the error when it failed. The
// query is done with before anything else runs on the connection.
bool pedeTrava(const QSqlDatabase& banco, const QString& funcao, qint64 idDeclaracao, QString* erro = nullptr)
{
    QSqlQuery q(banco);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1(%2, CAST(? AS integer))").arg(funcao).arg(ClasseTrava));
    q.addBindValue(idDeclaracao);
    const bool resposta = q.exec() && q.next() && q.value(0).toBool();
    if (erro && q.lastError().isValid())
        *erro = q.lastError().text();
    return resposta;
}

} // namespace

QString NomeEstacao()
{
    QString usuario = qEnvironmentVariable("USER");
    if (usuario.isEmpty())
        usuario = qEnvironmentVariable("LOGNAME");
    if (const passwd* conta = usuario.isEmpty() ? getpwuid(geteuid()) : nullptr)
        usuario = QString::fromLocal8Bit(conta->pw_name);
    return usuario + '@' + QSysInfo::machineHostName();
}

bool IdentificaEstacao(const QSqlDatabase& banco)
{
    if (!NoServidor(banco))
        return true;
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT set_config('application_name', ?, false)"));
    q.addBindValue(NomeEstacao());
    const bool ok = q.exec();
    q.finish();
    return ok;
}

ResultadoTrava TravaDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao)
{
    if (!NoServidor(banco))
        return {true, {}};
    // The holder may let go between the refusal and the question of who
    // holds it: then one more try.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        QString erro;
        if (pedeTrava(banco, QStringLiteral("pg_try_advisory_lock"), idDeclaracao, &erro))
            return {true, {}};
        if (!erro.isEmpty())
            return {false, erro};
        if (const QString detentor = DetentorDeclaracao(banco, idDeclaracao); !detentor.isEmpty())
            return {false, detentor};
    }
    return {false, QStringLiteral("?")};
}

void LiberaDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao)
{
    if (NoServidor(banco))
        pedeTrava(banco, QStringLiteral("pg_advisory_unlock"), idDeclaracao);
}

QString DetentorDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao)
{
    if (!NoServidor(banco))
        return {};
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT a.application_name, a.usename FROM pg_locks l "
                             "JOIN pg_stat_activity a ON a.pid = l.pid "
                             "WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2 "
                             "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                             "AND CAST(l.classid AS bigint) = %1 AND CAST(l.objid AS bigint) = ? "
                             "AND l.pid <> pg_backend_pid()")
                  .arg(ClasseTrava));
    q.addBindValue(idDeclaracao);
    if (!q.exec() || !q.next())
        return {};
    // A connection that did not name itself (another client) goes by its user.
    const QString estacao = q.value(0).toString().isEmpty() ? q.value(1).toString() : q.value(0).toString();
    q.finish();
    return estacao;
}

QString TextoDeclaracaoOcupada(const QSqlDatabase& banco, const QString& detentor)
{
    const QString texto = RetornaValor(banco, QStringLiteral("CB_MENSAGENS"), QStringLiteral("Co_Mensagem = ?"),
                                       {QStringLiteral("990601")}, QStringLiteral("No_Mensagem"));
    return MontaTextoMensagem(texto.isEmpty() ? TextoMensagemAusente(QStringLiteral("990601")) : texto, {detentor});
}

TravaExecucao::TravaExecucao(const QSqlDatabase& banco, qint64 idDeclaracao)
    : m_banco(banco)
    , m_id(idDeclaracao)
    , m_resultado(TravaDeclaracao(banco, idDeclaracao))
{
}

TravaExecucao::~TravaExecucao()
{
    if (m_resultado.obtida)
        LiberaDeclaracao(m_banco, m_id);
}
