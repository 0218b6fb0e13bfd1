#pragma once
// One row of a table keyed by Id_Declaracao, read once and written column by
// column as the identification sheets change it.
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QString>

class LinhaDeclaracao {
public:
    LinhaDeclaracao(const QSqlDatabase& banco, const QString& tabela, qint64 idDeclaracao);

    // Reads the row again; false when it is gone.
    bool carrega();
    const QSqlRecord& registro() const { return m_linha; }
    QString texto(const QString& coluna) const;
    bool booleano(const QString& coluna) const;

    // Keeps the value to be written by the next grava().
    void altera(const QString& coluna, const QVariant& valor);
    bool pendente() const { return !m_pendentes.isEmpty(); }
    // Writes the changed columns; true when there was nothing to write.
    bool grava(QSqlError* erro = nullptr);

private:
    QSqlDatabase m_banco;
    QString m_tabela;
    qint64 m_id;
    QSqlRecord m_linha;
    QMap<QString, QVariant> m_pendentes;
};
