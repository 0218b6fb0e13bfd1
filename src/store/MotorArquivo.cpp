#include "MotorArquivo.h"

#include <QSqlDriver>

bool MotorArquivo::preparaConexao(const QSqlDatabase& banco) const
{
    // Cascading deletes are enforced per connection.
    return QSqlQuery(banco).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

QString MotorArquivo::nomeSql(const QString& nome) const
{
    // Inner quotes are doubled: ab"c becomes "ab""c".
    return '"' + QString(nome).replace('"', QLatin1String("\"\"")) + '"';
}

QString MotorArquivo::colunaLinha(const QSqlDatabase&, const QString&) const
{
    return QStringLiteral("rowid");
}

QString MotorArquivo::valoresDeLista() const
{
    return QStringLiteral("json_each(?)");
}

QString MotorArquivo::insercaoComChave(const QSqlDatabase&, const QString& insercao) const
{
    return insercao;
}

QVariant MotorArquivo::chaveInserida(QSqlQuery& q) const
{
    return q.lastInsertId();
}

std::optional<QVector<ColunaDeclarada>> MotorArquivo::colunas(const QSqlDatabase& banco, const QString& tabela,
                                                              QSqlError* erro) const
{
    QSqlQuery existe(banco);
    existe.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    existe.addBindValue(tabela);
    QSqlQuery info(banco);
    if (!existe.exec()
        || (existe.next()
            && !info.exec(QStringLiteral("PRAGMA table_info(%1)")
                              .arg(banco.driver()->escapeIdentifier(existe.value(0).toString(),
                                                                    QSqlDriver::TableName))))) {
        if (erro)
            *erro = existe.lastError().isValid() ? existe.lastError() : info.lastError();
        return std::nullopt;
    }
    if (!existe.isValid())
        return std::nullopt;
    QVector<ColunaDeclarada> r;
    while (info.next())
        r.append({info.value(1).toString(), info.value(2).toString(), info.value(4), info.value(5).toInt()});
    return r;
}

bool MotorArquivo::leSoParaFrente() const
{
    return true;
}

int MotorArquivo::linhasPorInsercao() const
{
    return 200;
}

QString MotorArquivo::usaIndice(const QString& indice) const
{
    // Follows the table name in FROM, forcing SQLite to use that index or fail if it does not
    // exist.
    return QStringLiteral(" INDEXED BY ") + indice;
}

QStringList MotorArquivo::recriaTabelaTrabalho(const QString& tabela, const QString& colunas) const
{
    return {QStringLiteral("DROP TABLE IF EXISTS ") + tabela,
            QStringLiteral("CREATE TABLE %1 (%2)").arg(tabela, colunas)};
}
