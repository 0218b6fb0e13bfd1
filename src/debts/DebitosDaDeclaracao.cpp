/*
 * Reads DEBITO rows of a declaration into DebitoDaDeclaracao values, either filtered by type,
 * group, code roots and optionally establishment, or all of them, and builds the same value from a
 * map of named columns. Both reads share one column list and one reader that binds values by
 * position, so the struct's field order must match the SELECT order. NULL columns become null
 * strings so IgualGravado can tell them apart from empty ones.
 */
#include "DebitosDaDeclaracao.h"

#include "LoteComandos.h"

#include <QSqlQuery>

namespace {

// Keeps NULL distinct from empty: a NULL column gives a null QString, which IgualGravado treats as
// equal to nothing.
QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The reader takes values by index from this order, with In_Debito_SCP at index 10; the text ends
// after the declaration's placeholder so callers can append AND clauses and their values.
const QString Colunas = QStringLiteral("SELECT Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, In_Periodicidade, "
                                       "In_Dia_Apuracao, In_Mes_Apuracao, In_Ano_Apuracao, Nu_CNPJ_Estabelecimento, "
                                       "Nu_CNPJ_Incorporacao, In_Debito_SCP FROM DEBITO WHERE Id_Declaracao = ?");

// When exec fails, its error goes to erro if erro is not null; each failure returns an empty
// vector, so without erro a failure looks like no rows.
QVector<DebitoDaDeclaracao> le(const QSqlDatabase& banco, const QString& sql, const QVariantList& valores,
                               QSqlError* erro)
{
    QVector<DebitoDaDeclaracao> r;
    std::optional<QSqlQuery> q = ComandoPreparado(banco, sql, erro);
    if (!q)
        return r;
    // Placeholders are bound by position from 0, so valores must follow the order of the ? marks
    // in sql.
    for (int i = 0; i < valores.size(); ++i)
        q->bindValue(i, valores.at(i));
    if (!q->exec()) {
        if (erro)
            *erro = q->lastError();
        return r;
    }
    while (q->next())
        r << DebitoDaDeclaracao{q->value(0).toLongLong(), texto(q->value(1)), texto(q->value(2)),
                                texto(q->value(3)),       texto(q->value(4)), texto(q->value(5)),
                                texto(q->value(6)),       texto(q->value(7)), texto(q->value(8)),
                                texto(q->value(9)),       q->value(10).toInt()};
    q->finish();
    return r;
}

} // namespace

QVector<DebitoDaDeclaracao> DebitosNoBanco::debitos(const ConsultaDebitos& c)
{
    QStringList marcas;
    // One ? per root: roots {"1234","5678"} give IN (?,?), bound in the same order below.
    marcas.fill(QStringLiteral("?"), c.raizes.size());
    QString sql = Colunas + QStringLiteral(" AND In_Tipo = ? AND In_Grupo_Tributo = ? AND substr(Co_Receita, 1, 4) IN (")
        + marcas.join(',') + ')';
    // Bound order: declaration, type, group, the roots, then the establishment when given.
    QVariantList valores{c.declaracao, c.tipo, c.grupo};
    for (const QString& raiz : c.raizes)
        valores << raiz;
    if (c.estabelecimento) {
        // A given establishment is compared as the index holds it (a row
        // without one cannot match it), so that only its rows are read.
        sql += c.estabelecimento->isEmpty() ? QStringLiteral(" AND COALESCE(Nu_CNPJ_Estabelecimento, '') = ?")
                                            : QStringLiteral(" AND Nu_CNPJ_Estabelecimento = ?");
        valores << *c.estabelecimento;
    }
    // No erro is passed, so a failed read here gives the same empty result as no matching debts.
    return le(m_banco, sql, valores, nullptr);
}

QVector<DebitoDaDeclaracao> DebitosNoBanco::todos(qint64 declaracao, QSqlError* erro)
{
    return le(m_banco, Colunas, {declaracao}, erro);
}

// Same field order as le; a key absent from the map gives a null QVariant, hence a null string
// like a NULL column, and 0 for In_Debito_SCP.
DebitoDaDeclaracao DebitoDasColunas(const QVariantMap& c)
{
    const auto coluna = [&c](const QString& nome) { return texto(c.value(nome)); };
    return {c.value(QStringLiteral("Id_Declaracao")).toLongLong(),
            coluna(QStringLiteral("In_Tipo")),
            coluna(QStringLiteral("In_Grupo_Tributo")),
            coluna(QStringLiteral("Co_Receita")),
            coluna(QStringLiteral("In_Periodicidade")),
            coluna(QStringLiteral("In_Dia_Apuracao")),
            coluna(QStringLiteral("In_Mes_Apuracao")),
            coluna(QStringLiteral("In_Ano_Apuracao")),
            coluna(QStringLiteral("Nu_CNPJ_Estabelecimento")),
            coluna(QStringLiteral("Nu_CNPJ_Incorporacao")),
            c.value(QStringLiteral("In_Debito_SCP")).toInt()};
}
