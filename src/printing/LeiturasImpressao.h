#pragma once
// What the debt pages of one printout read again and again: the names of
// groups, revenue codes and code tables, looked up once per printout, and
// one prepared query per credit table, run again for each debt or quota.
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVector>
#include <map>
#include <optional>

class LeiturasImpressao {
public:
    explicit LeiturasImpressao(QSqlDatabase banco);

    // The group as "short - long" (the short name alone for "10").
    QString grupo(const QString& inGrupo);
    // No_Receita of the code in TRIBUTO; empty when there is none.
    QString receita(const QString& coReceita);
    QString periodicidade(const QString& codigo);
    QString origemCredito(const QString& codigo);
    QString tipoProcesso(const QString& codigo);
    QString motivoSuspensao(const QString& codigo);

    // The rows of a credit table (or QUOTA) of one debt or quota, in the
    // order of the standard query; nothing when the query failed, with the
    // reason in erro().
    std::optional<QVector<QSqlRecord>> linhas(const QString& tabela, qint64 dono);
    const QString& erro() const { return m_erro; }

    // Queries prepared and code tables read so far.
    int consultasPreparadas() const { return static_cast<int>(m_consultas.size()); }
    int tabelasLidas() const { return m_tabelasLidas; }

private:
    QString nome(const QString& tabela, const QString& colunaCodigo, const QString& colunaNome,
                 const QString& codigo);

    QSqlDatabase m_banco;
    QHash<QString, QString> m_grupos;
    // Per code table: code -> trimmed name.
    QHash<QString, QHash<QString, QString>> m_nomes;
    std::map<QString, QSqlQuery> m_consultas;
    int m_tabelasLidas = 0;
    QString m_erro;
};
