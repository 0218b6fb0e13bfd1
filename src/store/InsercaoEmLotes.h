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

    // Holds one row, its values in the columns' order.
    void guarda(const QVariantList& linha);
    // Whether the rows held fill a statement.
    bool cheia() const { return m_linhas == m_porInsercao; }
    bool vazia() const { return m_linhas == 0; }
    // Writes the rows held; false when the engine refused them, which are
    // then kept for another try.
    bool grava();
    // Holds the row and writes the rows held once they fill a statement.
    bool acrescenta(const QVariantList& linha);

    const QSqlError& erro() const { return m_erro; }
    qint64 gravadas() const { return m_gravadas; }

private:
    bool buscaTiposServidor();
    bool gravaEmListas();
    std::optional<QString> literais() const;
    bool executa(const QString& sql);
    bool concluiGravacao();

    QSqlDatabase m_banco;
    QString m_tabelaSql;
    QString m_inicio;
    QString m_inicioServidor;
    // On the server each column's stored name, and its type once asked.
    QStringList m_nomesGuardados;
    QStringList m_tiposServidor;
    QString m_marcas;
    int m_porInsercao;
    // The statement of a whole batch, prepared once, and of the last
    // partial one, kept for the next partial batch of the same size: it
    // outlives its run, since freeing it on the server fails while a
    // refusal has the transaction aborted.
    std::optional<QSqlQuery> m_cheia, m_parcial;
    int m_linhasParcial = 0;
    QVariantList m_valores;
    int m_linhas = 0;
    qint64 m_gravadas = 0;
    QSqlError m_erro;
};
