/*
 * Holds one stored row plus a map of pending column changes. Reads return the pending value when
 * there is one, and grava writes only the pending columns and then folds them into the stored
 * copy.
 */
#include "LinhaDeclaracao.h"

#include "ComandosBanco.h"
#include "ConsultaSQL.h"
#include "GravaLinha.h"

#include <QSqlQuery>

LinhaDeclaracao::LinhaDeclaracao(const QSqlDatabase& banco, const QString& tabela, qint64 idDeclaracao)
    : m_banco(banco)
    , m_tabela(tabela)
    , m_id(idDeclaracao)
{
}

bool LinhaDeclaracao::carrega()
{
    m_pendentes.clear();
    QSqlQuery q = ConsultaSQL{QStringLiteral("SELECT * FROM %1 WHERE Id_Declaracao = ?").arg(m_tabela), {m_id}}
                      .executa(m_banco);
    m_linha = q.next() ? q.record() : QSqlRecord();
    return !m_linha.isEmpty();
}

QString LinhaDeclaracao::texto(const QString& coluna) const
{
    return m_pendentes.value(coluna, m_linha.value(coluna)).toString();
}

bool LinhaDeclaracao::booleano(const QString& coluna) const
{
    return m_pendentes.value(coluna, m_linha.value(coluna)).toInt() != 0;
}

void LinhaDeclaracao::altera(const QString& coluna, const QVariant& valor)
{
    // Setting a column back to its stored value, with the same nullness, drops the pending change
    // instead of writing it again.
    if (m_linha.value(coluna) == valor && m_linha.value(coluna).isNull() == valor.isNull())
        m_pendentes.remove(coluna);
    else
        m_pendentes.insert(coluna, valor);
}

bool LinhaDeclaracao::grava(QSqlError* erro)
{
    if (m_pendentes.isEmpty())
        return true;
    const QSqlError e = AlteraLinha(m_banco, m_tabela, m_pendentes, {{QStringLiteral("Id_Declaracao"), m_id}});
    if (e.isValid()) {
        if (erro)
            *erro = e;
        return false;
    }
    // On success the written values become the stored ones, so later altera calls compare against
    // them. On failure the pending map stays intact for a retry.
    for (auto p = m_pendentes.cbegin(); p != m_pendentes.cend(); ++p)
        m_linha.setValue(p.key(), p.value());
    m_pendentes.clear();
    return true;
}
