/*
 * Keeps which declaration this station has open, whether it holds it for editing or only reads it,
 * and keeps the server connection's mode in step with that. abre asks TravaDeclaracao for the hold
 * and drops the previous declaration only once the new one is obtained; acompanha follows a change
 * made by a command; every path ends in aplicaModo, so the connection is read-only exactly while
 * somenteConsulta is true. solta calls LiberaDeclaracao only for a hold this object took, never
 * for one opened for reading.
 */
#include "PosseDeclaracao.h"

#include "Motor.h"

#include <QSqlQuery>

namespace {

void defineSomenteLeitura(const QSqlDatabase& banco, bool somenteLeitura)
{
    // Other engines are left as they are; only a server connection switches its transaction mode.
    if (NoServidor(banco))
        QSqlQuery(banco).exec(somenteLeitura
                                  ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")
                                  : QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE"));
}

} // namespace

ResultadoTrava PosseDeclaracao::abre(const QSqlDatabase& banco, qint64 idDeclaracao)
{
    // A declaration already held for editing returns obtained without asking again; one open for
    // reading only falls through and tries the hold.
    if (idDeclaracao == m_id && !m_consulta)
        return {true, {}};
    const ResultadoTrava r = TravaDeclaracao(banco, idDeclaracao);
    if (r.obtida) {
        solta(banco);
        m_id = idDeclaracao;
        m_consulta = false;
    }
    aplicaModo(banco);
    return r;
}

void PosseDeclaracao::abreParaConsulta(const QSqlDatabase& banco, qint64 idDeclaracao)
{
    solta(banco);
    m_id = idDeclaracao;
    m_consulta = true;
    aplicaModo(banco);
}

void PosseDeclaracao::acompanha(const QSqlDatabase& banco, qint64 idAberta)
{
    if (idAberta != m_id) {
        solta(banco);
        if (idAberta != 0 && !abre(banco, idAberta).obtida)
            abreParaConsulta(banco, idAberta);
    }
    aplicaModo(banco);
}

void PosseDeclaracao::permiteEscrita(const QSqlDatabase& banco)
{
    defineSomenteLeitura(banco, false);
}

void PosseDeclaracao::solta(const QSqlDatabase& banco)
{
    if (m_id != 0 && !m_consulta)
        LiberaDeclaracao(banco, m_id);
    m_id = 0;
    m_consulta = false;
}

void PosseDeclaracao::aplicaModo(const QSqlDatabase& banco) const
{
    defineSomenteLeitura(banco, somenteConsulta());
}
