/*
 * Caches the look-ups of one printout on one connection: group texts by key, whole code tables
 * read once into code-to-name maps, and one prepared query per credit table that linhas binds and
 * runs again for each owner. The counters record how many tables were read and how many queries
 * were prepared.
 */
#include "LeiturasImpressao.h"

#include "Motor.h"
#include "RetornaDados.h"
#include "SQL.h"

#include <QSqlError>

LeiturasImpressao::LeiturasImpressao(QSqlDatabase banco)
    : m_banco(std::move(banco))
{
}

QString LeiturasImpressao::grupo(const QString& inGrupo)
{
    auto g = m_grupos.constFind(inGrupo);
    if (g == m_grupos.constEnd()) {
        ++m_tabelasLidas;
        // Whatever RetornaGrupo returns is cached, an empty text included, so each key is read at
        // most once.
        g = m_grupos.insert(inGrupo, RetornaGrupo(m_banco, 4, inGrupo, {}, {}));
    }
    return *g;
}

QString LeiturasImpressao::nome(const QString& tabela, const QString& colunaCodigo, const QString& colunaNome,
                                const QString& codigo)
{
    auto t = m_nomes.find(tabela);
    if (t == m_nomes.end()) {
        ++m_tabelasLidas;
        // The empty map goes in before the query runs, so a table whose query fails stays empty
        // and yields empty names without another read.
        t = m_nomes.insert(tabela, {});
        QSqlQuery q(m_banco);
        LeituraSoParaFrente(q);
        // Table and column names are program texts.
        if (q.exec(QStringLiteral("SELECT %1, %2 FROM %3").arg(colunaCodigo, colunaNome, tabela)))
            while (q.next())
                t->insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    }
    // Codes are trimmed on both sides of the lookup; a code that is not in the table gives an
    // empty string.
    return t->value(codigo.trimmed());
}

QString LeiturasImpressao::receita(const QString& coReceita)
{
    return nome(QStringLiteral("TRIBUTO"), QStringLiteral("Co_Receita"), QStringLiteral("No_Receita"), coReceita);
}

QString LeiturasImpressao::periodicidade(const QString& codigo)
{
    return nome(QStringLiteral("CB_PERIODICIDADE"), QStringLiteral("In_Periodicidade"),
                QStringLiteral("No_Periodicidade"), codigo);
}

QString LeiturasImpressao::origemCredito(const QString& codigo)
{
    return nome(QStringLiteral("CB_ORIGEM_CREDITO"), QStringLiteral("In_Origem"), QStringLiteral("No_Origem"), codigo);
}

QString LeiturasImpressao::tipoProcesso(const QString& codigo)
{
    return nome(QStringLiteral("CB_TIPO_PROCESSO"), QStringLiteral("In_Tipo"), QStringLiteral("No_Tipo"), codigo);
}

QString LeiturasImpressao::motivoSuspensao(const QString& codigo)
{
    return nome(QStringLiteral("CB_MOTIVO_SUSPENSAO"), QStringLiteral("In_Tipo"), QStringLiteral("No_Tipo"), codigo);
}

std::optional<QVector<QSqlRecord>> LeiturasImpressao::linhas(const QString& tabela, qint64 dono)
{
    auto c = m_consultas.find(tabela);
    if (c == m_consultas.end()) {
        QSqlQuery q(m_banco);
        LeituraSoParaFrente(q);
        // The standard query is built for owner 0 only to get its text; the placeholder at index 0
        // takes the real owner below. A failed prepare is not cached, so the next call tries
        // again.
        if (!q.prepare(MontaSQLTabela(tabela, 0).texto)) {
            m_erro = q.lastError().text();
            return std::nullopt;
        }
        c = m_consultas.emplace(tabela, std::move(q)).first;
    }
    QSqlQuery& q = c->second;
    q.bindValue(0, dono);
    if (!q.exec()) {
        m_erro = q.lastError().text();
        return std::nullopt;
    }
    QVector<QSqlRecord> linhas;
    while (q.next())
        linhas << q.record();
    // Releasing the result lets the same prepared query run again for the next owner.
    q.finish();
    return linhas;
}
