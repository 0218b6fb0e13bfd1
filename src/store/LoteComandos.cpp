#include "LoteComandos.h"

#include "Motor.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

struct Lote {
    QHash<QString, EsquemaTabela> tabelas; // by lower-case name
    QHash<QString, QSqlQuery> comandos;    // by statement text
    // By table as named; a tree, as a few string compares cost less than
    // hashing the name at every row. Standard containers: the inserts are
    // moved in, never copied.
    std::map<QString, std::vector<InsercaoPreparada>> insercoes;
};

// By the connection's driver, one per connection: looked up at every
// statement, where hashing the connection's name showed in profiles.
std::unordered_map<const QSqlDriver*, Lote>& lotes()
{
    static std::unordered_map<const QSqlDriver*, Lote> porConexao;
    return porConexao;
}

Lote* loteDe(const QSqlDatabase& banco)
{
    const auto l = lotes().find(banco.driver());
    return l == lotes().end() ? nullptr : &l->second;
}

} // namespace

LoteComandos::LoteComandos(const QSqlDatabase& banco)
{
    if (loteDe(banco))
        return;
    m_driver = banco.driver();
    lotes().try_emplace(m_driver);
}

LoteComandos::~LoteComandos()
{
    if (m_driver)
        lotes().erase(m_driver);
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

InsercaoPreparada* InsercaoDoLote(const QSqlDatabase& banco, const QString& tabela, const QVariantMap& valores,
                                  bool comChave)
{
    Lote* lote = loteDe(banco);
    if (!lote)
        return nullptr;
    const auto t = lote->insercoes.find(tabela);
    if (t == lote->insercoes.end())
        return nullptr;
    for (InsercaoPreparada& i : t->second)
        if (i.comChave == comChave && i.colunas.size() == valores.size()
            && std::equal(valores.keyBegin(), valores.keyEnd(), i.colunas.cbegin()))
            return &i;
    return nullptr;
}

InsercaoPreparada* GuardaInsercaoNoLote(const QSqlDatabase& banco, const QString& tabela,
                                        InsercaoPreparada&& insercao)
{
    Lote* lote = loteDe(banco);
    if (!lote)
        return nullptr;
    return &lote->insercoes[tabela].emplace_back(std::move(insercao));
}
