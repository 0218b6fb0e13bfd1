#include "ColunasDaGrade.h"

#include <QSqlField>
#include <QSqlQueryModel>

ColunasDaGrade::ColunasDaGrade(const QSqlQueryModel& modelo, QStringList nomes)
    : m_modelo(modelo)
    , m_nomes(std::move(nomes))
{
}

QSqlRecord ColunasDaGrade::linha(int linha) const
{
    if (m_campos.isEmpty()) {
        const QSqlRecord todas = m_modelo.record();
        m_posicoes.clear();
        for (const QString& nome : m_nomes) {
            const int posicao = todas.indexOf(nome);
            if (posicao < 0)
                continue;
            m_campos.append(todas.field(posicao));
            m_posicoes << posicao;
        }
    }
    QSqlRecord r = m_campos;
    for (int i = 0; i < m_posicoes.size(); ++i)
        r.setValue(i, m_modelo.data(m_modelo.index(linha, m_posicoes[i])));
    return r;
}
