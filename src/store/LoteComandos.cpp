#include "LoteComandos.h"

#include "Motor.h"

#include <QHash>

namespace {

struct Lote {
    QHash<QString, EsquemaTabela> tabelas; // by lower-case name
    QHash<QString, QSqlQuery> comandos;    // by statement text
};

QHash<QString, Lote>& lotes()
{
    static QHash<QString, Lote> porConexao;
    return porConexao;
}

Lote* loteDe(const QSqlDatabase& banco)
{
    const auto l = lotes().find(banco.connectionName());
    return l == lotes().end() ? nullptr : &*l;
}

} // namespace

LoteComandos::LoteComandos(const QSqlDatabase& banco)
{
    if (loteDe(banco))
        return;
    m_conexao = banco.connectionName();
    lotes().insert(m_conexao, {});
}

LoteComandos::~LoteComandos()
{
    if (!m_conexao.isEmpty())
        lotes().remove(m_conexao);
}

std::optional<QSqlQuery> ComandoPreparado(const QSqlDatabase& banco, const QString& sql, QSqlError* erro)
{
    Lote* lote = loteDe(banco);
    if (lote)
        if (const auto c = lote->comandos.constFind(sql); c != lote->comandos.constEnd())
            return *c;
    QSqlQuery q(banco);
    LeituraSoParaFrente(q);
    if (!q.prepare(sql)) {
        if (erro)
            *erro = q.lastError();
        return std::nullopt;
    }
    if (lote)
        lote->comandos.insert(sql, q);
    return q;
}

std::optional<EsquemaTabela> EsquemaDoLote(const QSqlDatabase& banco, const QString& tabela)
{
    const Lote* lote = loteDe(banco);
    if (!lote)
        return std::nullopt;
    const auto t = lote->tabelas.constFind(tabela.toLower());
    return t == lote->tabelas.constEnd() ? std::nullopt : std::optional(*t);
}

void GuardaEsquemaNoLote(const QSqlDatabase& banco, const QString& tabela, const EsquemaTabela& esquema)
{
    if (Lote* lote = loteDe(banco))
        lote->tabelas.insert(tabela.toLower(), esquema);
}
