/*
 * Fills one cached record with a few named columns of a model row. The first call maps each name
 * to a header position, and later calls only copy that row's values into the same record.
 */
#include "ColunasDaGrade.h"

#include <QAbstractItemModel>
#include <QSqlField>

ColunasDaGrade::ColunasDaGrade(const QAbstractItemModel& modelo, QStringList nomes)
    : m_modelo(modelo)
    , m_nomes(std::move(nomes))
{
}

const QSqlRecord& ColunasDaGrade::linha(int linha) const
{
    // An empty record means the places are not known yet, on the first call or after esquece(), so
    // they are looked up again from the headers.
    if (m_campos.isEmpty()) {
        // Names as a record looks them up: without regard to case, the first of a repeated one.
        QSqlRecord todas;
        for (int c = 0; c < m_modelo.columnCount(); ++c)
            todas.append(QSqlField(m_modelo.headerData(c, Qt::Horizontal).toString()));
        m_posicoes.clear();
        for (const QString& nome : m_nomes) {
            const int posicao = todas.indexOf(nome);
            if (posicao < 0)
                continue;
            m_campos.append(todas.field(posicao));
            m_posicoes << posicao;
        }
    }
    // m_campos and m_posicoes run in step: field i takes column m_posicoes[i]. For example, names
    // {A, Z, B} where Z is absent give two fields, A and B.
    for (int i = 0; i < m_posicoes.size(); ++i)
        m_campos.setValue(i, m_modelo.data(m_modelo.index(linha, m_posicoes[i])));
    return m_campos;
}
