#pragma once
// Rows added to a table many per INSERT, in the order they were given: on a
// server a statement per row would cost a round trip each.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <optional>

class InsercaoEmLotes {
public:
    InsercaoEmLotes(const QSqlDatabase& banco, const QString& tabela, const QStringList& colunas);

    // One row, its values in the columns' order; false once a write failed.
    bool acrescenta(const QVariantList& linha);
    // Writes the rows still held; false once a write failed.
    bool conclui();

    const QSqlError& erro() const { return m_erro; }
    qint64 gravadas() const { return m_gravadas; }

private:
    bool grava();

    QSqlDatabase m_banco;
    QString m_inicio;
    QString m_marcas;
    int m_porInsercao;
    // The statement of a whole batch, prepared once.
    std::optional<QSqlQuery> m_cheia;
    QVariantList m_valores;
    int m_linhas = 0;
    qint64 m_gravadas = 0;
    QSqlError m_erro;
};
