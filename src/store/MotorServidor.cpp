#include "MotorServidor.h"

#include <QRegularExpression>

namespace {

// The identity column of a table, read once per connection and table.
QString colunaIdentidade(const QSqlDatabase& banco, const QString& tabela)
{
    static QHash<QString, QString> lidas;
    const QString chave = banco.connectionName() + '\n' + tabela.toLower();
    if (const auto it = lidas.constFind(chave); it != lidas.constEnd())
        return *it;
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                             "WHERE c.relname = ? AND c.relnamespace = to_regnamespace(current_schema()) "
                             "AND a.attidentity <> ''"));
    q.addBindValue(tabela.toLower());
    const QString coluna = q.exec() && q.next() ? q.value(0).toString() : QString();
    lidas.insert(chave, coluna);
    return coluna;
}

// Stations sharing the database would empty each other's work tables, so
// each connection makes its own, which hide the shared ones.
bool criaTabelasTrabalho(const QSqlDatabase& banco)
{
    QSqlQuery q(banco);
    if (!q.exec(QStringLiteral("SELECT to_regclass('public.erro') IS NOT NULL")) || !q.next())
        return false;
    // A database the migration has yet to fill has none of them.
    if (!q.value(0).toBool())
        return true;
    for (const QString& tabela : TabelasDeTrabalho())
        if (!q.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (LIKE public.%1 INCLUDING ALL)").arg(tabela.toLower())))
            return false;
    return true;
}

} // namespace

bool MotorServidor::preparaConexao(const QSqlDatabase& banco) const
{
    // Statements name the schema's tables without a schema of their own.
    return QSqlQuery(banco).exec(QStringLiteral("SET search_path = public")) && criaTabelasTrabalho(banco);
}

QString MotorServidor::nomeSql(const QString& nome) const
{
    // Statements spell the schema's names without quotes, which the server
    // folds to lower case; a name that needs quotes keeps its spelling.
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString guardado = simples.match(nome).hasMatch() ? nome.toLower() : nome;
    return '"' + QString(guardado).replace('"', QLatin1String("\"\"")) + '"';
}

QString MotorServidor::colunaLinha(const QSqlDatabase& banco, const QString& tabela) const
{
    return colunaIdentidade(banco, tabela);
}

QString MotorServidor::valoresDeLista() const
{
    return QStringLiteral("json_array_elements_text(CAST(? AS json)) AS lista(value)");
}

QString MotorServidor::insercaoComChave(const QSqlDatabase& banco, const QString& insercao) const
{
    static const QRegularExpression tabela(QStringLiteral("^\\s*INSERT\\s+INTO\\s+\"?(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = tabela.match(insercao);
    const QString coluna = m.hasMatch() ? colunaIdentidade(banco, m.captured(1)) : QString();
    return coluna.isEmpty() ? insercao : insercao + QStringLiteral(" RETURNING ") + coluna;
}

QVariant MotorServidor::chaveInserida(QSqlQuery& q) const
{
    return q.isActive() && q.isSelect() && q.first() ? q.value(0) : QVariant();
}

std::optional<QVector<ColunaDeclarada>> MotorServidor::colunas(const QSqlDatabase& banco, const QString& tabela,
                                                               QSqlError* erro) const
{
    QSqlQuery q(banco);
    q.prepare(QStringLiteral(
        "SELECT col_description(a.attrelid, a.attnum), "
        "COALESCE((SELECT k.n FROM pg_index i, unnest(CAST(i.indkey AS smallint[])) WITH ORDINALITY AS k(col, n) "
        "WHERE i.indrelid = a.attrelid AND i.indisprimary AND k.col = a.attnum), 0) "
        "FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
        "WHERE c.relname = ? AND c.relkind = 'r' AND c.relnamespace = to_regnamespace(current_schema()) "
        "AND a.attnum > 0 AND NOT a.attisdropped AND col_description(a.attrelid, a.attnum) IS NOT NULL "
        "ORDER BY a.attnum"));
    q.addBindValue(tabela.toLower());
    if (!q.exec()) {
        if (erro)
            *erro = q.lastError();
        return std::nullopt;
    }
    QVector<ColunaDeclarada> r;
    while (q.next()) {
        ColunaDeclarada c = LeComentarioColuna(q.value(0).toString());
        c.chave = q.value(1).toInt();
        r.append(c);
    }
    if (r.isEmpty())
        return std::nullopt;
    return r;
}

bool MotorServidor::leSoParaFrente() const
{
    // The driver reads such a query row by row, and any other statement run
    // meanwhile on the connection discards the rows not yet read.
    return false;
}

int MotorServidor::linhasPorInsercao() const
{
    return 1000;
}

QString MotorServidor::usaIndice(const QString& /*indice*/) const
{
    return {};
}

QStringList MotorServidor::recriaTabelaTrabalho(const QString& tabela, const QString& colunas) const
{
    // The connection's own table hides the shared one of the same name; its
    // rows keep their order in "rowid", as in the shared one.
    return {QStringLiteral("DROP TABLE IF EXISTS pg_temp.") + tabela,
            QStringLiteral("CREATE TEMPORARY TABLE %1 (%2, rowid BIGINT GENERATED BY DEFAULT AS IDENTITY)")
                .arg(tabela, colunas)};
}

QVector<qint64> ChavesReservadas(const QSqlDatabase& banco, const QString& tabela, int quantas, QSqlError* erro)
{
    const QString coluna = colunaIdentidade(banco, tabela);
    QVector<qint64> chaves;
    if (coluna.isEmpty())
        return chaves;
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT nextval(pg_get_serial_sequence(?, ?)) FROM generate_series(1, ?)"));
    q.addBindValue(tabela.toLower());
    q.addBindValue(coluna);
    q.addBindValue(quantas);
    if (!q.exec()) {
        if (erro)
            *erro = q.lastError();
        return chaves;
    }
    while (q.next())
        chaves << q.value(0).toLongLong();
    return chaves;
}

const QStringList& TabelasDeTrabalho()
{
    static const QStringList tabelas{QStringLiteral("WTRIB"), QStringLiteral("WRESUMO"), QStringLiteral("ERRO"),
                                     QStringLiteral("CHAVES_TXT")};
    return tabelas;
}

QString ComentarioColuna(const ColunaDeclarada& coluna)
{
    QString texto = coluna.nome + '\t' + coluna.tipo;
    if (!coluna.padrao.isNull())
        texto += '\t' + coluna.padrao.toString();
    return texto;
}

ColunaDeclarada LeComentarioColuna(const QString& comentario)
{
    const QStringList partes = comentario.split('\t');
    ColunaDeclarada c;
    c.nome = partes.value(0);
    c.tipo = partes.value(1);
    if (partes.size() > 2)
        c.padrao = partes.at(2);
    return c;
}
