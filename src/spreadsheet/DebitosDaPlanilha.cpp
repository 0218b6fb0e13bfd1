/*
 * Caches debts by declaration, type, group and code root, then by establishment. le reads a
 * declaration once and marks it in m_lidas before passing its rows to acrescenta, which drops
 * debts of unread declarations. debitos reads on demand and gathers each requested root's rows,
 * for one establishment or all.
 */
#include "DebitosDaPlanilha.h"

size_t qHash(const DebitosDaPlanilha::Chave& c, size_t semente)
{
    // Hashes the same four fields that == compares.
    return qHashMulti(semente, c.declaracao, c.tipo, c.grupo, c.raiz);
}

namespace {

// Most checks ask for one root and one establishment: their rows are then
// shared, not copied.
void junta(QVector<DebitoDaDeclaracao>& r, const QVector<DebitoDaDeclaracao>& debitos)
{
    if (r.isEmpty())
        r = debitos;
    else
        r += debitos;
}

} // namespace

bool DebitosDaPlanilha::le(qint64 declaracao, QSqlError* erro)
{
    if (m_lidas.contains(declaracao))
        return true;
    QSqlError falha;
    const QVector<DebitoDaDeclaracao> lidos = m_banco.todos(declaracao, &falha);
    if (falha.isValid()) {
        if (erro)
            *erro = falha;
        return false;
    }
    // Marked before the loop because acrescenta ignores debts of unread declarations; marking
    // afterwards would drop every row read.
    m_lidas.insert(declaracao);
    for (const DebitoDaDeclaracao& d : lidos)
        acrescenta(d);
    return true;
}

QVector<DebitoDaDeclaracao> DebitosDaPlanilha::debitos(const ConsultaDebitos& c)
{
    // A failed read leaves the declaration unmarked and uncached, so this call returns nothing and
    // the next one tries again.
    le(c.declaracao, nullptr);
    QVector<DebitoDaDeclaracao> r;
    for (const QString& raiz : c.raizes) {
        const auto porEstabelecimento = m_debitos.constFind({c.declaracao, c.tipo, c.grupo, raiz});
        if (porEstabelecimento == m_debitos.constEnd())
            continue;
        if (c.estabelecimento) {
            junta(r, porEstabelecimento->value(*c.estabelecimento));
            continue;
        }
        for (const QVector<DebitoDaDeclaracao>& debitos : *porEstabelecimento)
            junta(r, debitos);
    }
    return r;
}

void DebitosDaPlanilha::acrescenta(const DebitoDaDeclaracao& d)
{
    if (!m_lidas.contains(d.declaracao))
        return;
    // A NULL establishment hashes and compares as an empty one.
    m_debitos[{d.declaracao, d.tipo, d.grupo, d.coReceita.left(4)}][d.estabelecimento] << d;
}
