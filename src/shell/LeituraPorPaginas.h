#pragma once
// A long list read a page at a time by its rows' keys: the keys are read at
// once in the list's order, and each page of rows when it is first asked
// for, by a statement of its own that is finished before the page is used.
// No statement is left open on the connection while a grid shows the list:
// an open one would keep SQLite from DROP TABLE and VACUUM, and would hold
// an implicit transaction uncommitted until it ended.
#include "ConsultaSQL.h"

#include <QHash>
#include <QSqlError>
#include <QSqlRecord>
#include <QVector>
#include <functional>

namespace PaginasPorChave {

constexpr int TamanhoPagina = 256;

// The keys in the first column of the statement's rows, in its order.
QSqlError LeChaves(const QSqlDatabase& banco, const ConsultaSQL& consulta, QVector<qint64>& chaves);
// The columns, with the key last, of the table's rows of those keys, in any
// order; no keys: no rows, but the columns still named.
ConsultaSQL ConsultaDaPagina(const QString& tabela, const QString& colunas, const QString& chave,
                             const QVector<qint64>& chaves);

} // namespace PaginasPorChave

template <typename Linha>
class LeituraPorPaginas {
public:
    // Makes a row of the page statement's current row, of so many columns
    // (those asked for, the key after them).
    using LeLinha = std::function<Linha(const QSqlQuery&, int colunas)>;

    LeituraPorPaginas(QString tabela, QString colunas, QString chave, LeLinha leLinha)
        : m_tabela(std::move(tabela))
        , m_colunas(std::move(colunas))
        , m_chave(std::move(chave))
        , m_leLinha(std::move(leLinha))
    {
    }

    // Reads the keys the statement gives and forgets the rows read before;
    // the first page is read too, which names the columns.
    QSqlError carrega(const QSqlDatabase& banco, const ConsultaSQL& consultaChaves)
    {
        m_banco = banco;
        m_chaves.clear();
        m_paginas.clear();
        m_campos = QSqlRecord();
        if (QSqlError erro = PaginasPorChave::LeChaves(banco, consultaChaves, m_chaves); erro.isValid()) {
            m_chaves.clear();
            return erro;
        }
        m_paginas.resize((m_chaves.size() + PaginasPorChave::TamanhoPagina - 1) / PaginasPorChave::TamanhoPagina);
        return lePagina(0);
    }

    int linhas() const { return int(m_chaves.size()); }
    qint64 chave(int linha) const { return m_chaves.at(linha); }
    const QVector<qint64>& chaves() const { return m_chaves; }
    // The columns of a page's statement, without values.
    const QSqlRecord& campos() const { return m_campos; }

    // The row, its page read first if it was not yet; a row gone since the
    // keys were read is an empty one.
    const Linha& linha(int linha) const
    {
        const int pagina = linha / PaginasPorChave::TamanhoPagina;
        if (m_paginas.at(pagina).isEmpty())
            lePagina(pagina);
        const QVector<Linha>& lidas = m_paginas.at(pagina);
        const int posicao = linha % PaginasPorChave::TamanhoPagina;
        return posicao < lidas.size() ? lidas.at(posicao) : m_vazia;
    }

private:
    QSqlError lePagina(int pagina) const
    {
        const qsizetype inicio = qsizetype(pagina) * PaginasPorChave::TamanhoPagina;
        const QVector<qint64> chaves = m_chaves.mid(inicio, PaginasPorChave::TamanhoPagina);
        QSqlQuery q = PaginasPorChave::ConsultaDaPagina(m_tabela, m_colunas, m_chave, chaves).executa(m_banco);
        if (!q.isActive()) {
            // Empty rows, not a statement tried again for every cell painted.
            if (pagina < m_paginas.size())
                m_paginas[pagina].resize(chaves.size());
            return q.lastError();
        }
        if (m_campos.isEmpty()) {
            m_campos = q.record();
            m_campos.clearValues();
        }
        const int colunaChave = m_campos.count() - 1;
        QHash<qint64, Linha> lidas;
        lidas.reserve(chaves.size());
        while (q.next())
            lidas.insert(q.value(colunaChave).toLongLong(), m_leLinha(q, colunaChave + 1));
        q.finish();
        if (pagina >= m_paginas.size())
            return {};
        QVector<Linha>& destino = m_paginas[pagina];
        destino.reserve(chaves.size());
        for (qint64 chave : chaves)
            destino.append(lidas.value(chave));
        return {};
    }

    QString m_tabela;
    QString m_colunas;
    QString m_chave;
    LeLinha m_leLinha;
    QSqlDatabase m_banco;
    QVector<qint64> m_chaves;
    mutable QVector<QVector<Linha>> m_paginas; // empty: not read yet
    mutable QSqlRecord m_campos;
    Linha m_vazia{};
};
