/*
 * Fills declaration rows for tests. ValorPreenchido derives each column's value from the table and
 * position, and preenchida builds a map of such values from the engine's column list. The local
 * insere turns a map into one prepared INSERT and returns the new key. InsereDeclaracao and
 * InsereDebito chain these calls so that each child row gets its parent's key, and ContaLinhas
 * counts rows under an optional condition. Any failed insert or count stops the run through
 * qFatal.
 */
#include "DeclaracaoTeste.h"

#include "Motor.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

QVariant insere(const QSqlDatabase& banco, const QString& tabela, const QMap<QString, QVariant>& valores)
{
    // One ? per value; a QMap yields its keys and its values in the same sorted order, so column
    // names and bound values line up.
    QStringList marcas(valores.size(), QStringLiteral("?"));
    QSqlQuery q(banco);
    q.prepare(MotorDe(banco).insercaoComChave(banco, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                          .arg(tabela, QStringList(valores.keys()).join(", "),
                                                               marcas.join(", "))));
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        qFatal("insert into %s failed: %s", qPrintable(tabela), qPrintable(q.lastError().text()));
    return ChaveInserida(q);
}

QMap<QString, QVariant> preenchida(const QSqlDatabase& banco, const QString& tabela, int primeira)
{
    QMap<QString, QVariant> valores;
    // Columns listed before primeira stay out of the map.
    const QVector<ColunaDeclarada> cs = MotorDe(banco).colunas(banco, tabela, nullptr).value();
    for (int i = primeira; i < cs.size(); ++i)
        valores.insert(cs[i].nome, ValorPreenchido(tabela, i, cs[i].tipo));
    return valores;
}

} // namespace

QVariant ValorPreenchido(const QString& tabela, int posicao, const QString& tipo)
{
    // Numbers come from the position: column 5 declared INTEGER gets 105.
    if (tipo == QLatin1String("BOOLEAN"))
        return 1;
    if (tipo == QLatin1String("INTEGER") || tipo == QLatin1String("LONG"))
        return 100 + posicao;
    // A text keeps to its declared size, which the server enforces.
    const QString texto = QStringLiteral("%1%2").arg(tabela.left(3)).arg(posicao);
    const int tamanho = TamanhoDeclarado({QString(), tipo, QVariant(), 0});
    return tamanho > 0 ? texto.right(tamanho) : texto;
}

qint64 InsereDeclaracao(const QSqlDatabase& banco, const QMap<QString, QVariant>& valores)
{
    QMap<QString, QVariant> linha = preenchida(banco, QStringLiteral("DECLARACAO"), 1);
    linha.insert(QStringLiteral("Nu_CNPJ"), QStringLiteral("11222333000181"));
    linha.insert(QStringLiteral("In_mofg"), QStringLiteral("201602"));
    linha.insert(QStringLiteral("In_Situacao_Especial"), QStringLiteral("0"));
    linha.insert(QStringLiteral("Da_Evento"), QStringLiteral("00000000"));
    linha.insert(QStringLiteral("In_Operacao"), 0);
    linha.insert(QStringLiteral("In_Decla_Excluida"), 0);
    // The filled values go in first, then the fixed fields, then the caller's overrides;
    // QMap::insert replaces an existing key, so the caller's value wins.
    linha.insert(valores);
    const qint64 id = insere(banco, QStringLiteral("DECLARACAO"), linha).toLongLong();
    QMap<QString, QVariant> representante = preenchida(banco, QStringLiteral("REPRESENTANTE_RESPONSAVEL"), 1);
    // The representative row points at the declaration just inserted.
    representante.insert(QStringLiteral("Id_Declaracao"), id);
    insere(banco, QStringLiteral("REPRESENTANTE_RESPONSAVEL"), representante);
    return id;
}

qint64 InsereDebito(const QSqlDatabase& banco, qint64 idDeclaracao, const QString& grupo, const QString& tipo,
                    bool balancoReducao)
{
    // The quoted name keeps the accented column name as one identifier in the statement.
    const QVariant debito = insere(banco, QStringLiteral("DEBITO"),
                                   {{QStringLiteral("Id_Declaracao"), idDeclaracao},
                                    {QStringLiteral("In_Tipo"), tipo},
                                    {QStringLiteral("In_Grupo_Tributo"), grupo},
                                    {QStringLiteral("Co_Receita"), QStringLiteral("236201")},
                                    {QStringLiteral("\"In_Balanço_Redução\""), balancoReducao ? 1 : 0}});
    // Each child row is inserted after its parent, using the key the parent's insert returned; the
    // quota's own key links the quota payment.
    insere(banco, QStringLiteral("PAGAMENTO_COM_DARF"),
           {{QStringLiteral("Id_Debito"), debito}, {QStringLiteral("Va_Pago_Debito"), 10000}});
    insere(banco, QStringLiteral("PARCELAMENTO_FORMALIZADO"), {{QStringLiteral("Id_Debito"), debito}});
    const QVariant quota = insere(banco, QStringLiteral("QUOTA"),
                                  {{QStringLiteral("Id_Debito"), debito}, {QStringLiteral("Nu_Quota"), "1"}});
    insere(banco, QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"),
           {{QStringLiteral("Id_Quota"), quota}, {QStringLiteral("Va_Pago_Debito"), 5000}});
    return debito.toLongLong();
}

int ContaLinhas(const QSqlDatabase& banco, const QString& tabela, const QString& condicao,
                const QVariantList& valores)
{
    QSqlQuery q(banco);
    // A condition such as Id_Declaracao = ? with valores {5} adds a WHERE clause bound to 5; an
    // empty condition counts every row.
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1%2")
                  .arg(tabela, condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao));
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        qFatal("count of %s failed: %s", qPrintable(tabela), qPrintable(q.lastError().text()));
    return q.value(0).toInt();
}
