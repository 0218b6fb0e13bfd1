#include "GravaLinha.h"

#include "LoteComandos.h"
#include "Motor.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

// The row number, a key for tables that have no key column (Motor::colunaLinha).
const QString ColunaLinha = QStringLiteral("rowid");

// Where a column stands among the key's, which bind in the map's order.
qsizetype ordemNaChave(const QVariantMap& chave)
{
    return chave.keys().indexOf(ColunaLinha);
}

// The key's values the condition binds: all but the NULL ones of columns.
QVariantList valoresDaChave(const QVariantMap& chave)
{
    QVariantList r;
    for (auto it = chave.cbegin(); it != chave.cend(); ++it)
        if (it.key() == ColunaLinha || !ValorNulo(*it))
            r << *it;
    return r;
}

QSqlError recusa(const QString& motivo)
{
    return QSqlError(QString(), motivo, QSqlError::StatementError);
}

// A table of the schema with its columns, under the names the schema spells.
class TabelaEsquema {
public:
    TabelaEsquema(const QSqlDatabase& banco, const QString& tabela)
        : m_banco(banco), m_tabela(tabela)
    {
        if (const std::optional<EsquemaTabela> lido = EsquemaDoLote(banco, tabela)) {
            m_nome = lido->nome;
            m_colunas = lido->colunas;
            m_citadas = lido->citadas;
            return;
        }
        for (const QString& nome : banco.tables())
            if (nome.compare(tabela, Qt::CaseInsensitive) == 0)
                m_nome = nome;
        if (m_nome.isEmpty()) {
            m_erro = recusa(QStringLiteral("no such table: ") + tabela);
            return;
        }
        m_colunas = banco.record(m_nome);
        GuardaEsquemaNoLote(banco, tabela, {m_nome, m_colunas, {}});
    }

    QString nome() const { return identificador(m_nome, QSqlDriver::TableName); }

    // The quoted names of the map's columns; an unknown one leaves the error set.
    QStringList colunas(const QVariantMap& valores)
    {
        if (m_erro.isValid())
            return {};
        QStringList r;
        bool novas = false;
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            auto citada = m_citadas.constFind(it.key());
            if (citada == m_citadas.constEnd()) {
                const int i = m_colunas.indexOf(it.key());
                if (i < 0) {
                    m_erro = recusa(QStringLiteral("no such column: ") + m_nome + '.' + it.key());
                    return {};
                }
                citada = m_citadas.insert(it.key(), identificador(m_colunas.fieldName(i), QSqlDriver::FieldName));
                novas = true;
            }
            r << *citada;
        }
        // A batch's many rows of the same columns resolve their names once.
        if (novas)
            GuardaEsquemaNoLote(m_banco, m_tabela, {m_nome, m_colunas, m_citadas});
        return r;
    }

    // "a" = ? AND "b" IS NULL: a NULL key value matches NULL. A value is
    // compared with =, which the server looks up by its indexes (it uses
    // none for IS NOT DISTINCT FROM); valoresDaChave gives what is bound.
    QString condicao(const QVariantMap& chave)
    {
        if (m_erro.isValid())
            return {};
        if (chave.isEmpty()) {
            m_erro = recusa(QStringLiteral("no key given for ") + m_nome);
            return {};
        }
        QVariantMap colunasChave = chave;
        const bool porLinha = colunasChave.remove(ColunaLinha) > 0;
        QStringList partes;
        auto valor = colunasChave.cbegin();
        for (const QString& coluna : colunas(colunasChave))
            partes << coluna + (ValorNulo(*valor++) ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?"));
        if (porLinha)
            partes.insert(ordemNaChave(chave), MotorDe(m_banco).colunaLinha(m_banco, m_nome) + QStringLiteral(" = ?"));
        return partes.join(QStringLiteral(" AND "));
    }

    const QSqlError& erro() const { return m_erro; }

private:
    QString identificador(const QString& nome, QSqlDriver::IdentifierType tipo) const
    {
        return m_banco.driver()->escapeIdentifier(nome, tipo);
    }

    const QSqlDatabase& m_banco;
    QString m_tabela; // as the caller names it
    QString m_nome;
    QSqlRecord m_colunas;
    QHash<QString, QString> m_citadas;
    QSqlError m_erro;
};

QSqlError executa(const QSqlDatabase& banco, const QString& sql, const QVariantList& valores,
                  QVariant* chaveNova = nullptr, int* linhas = nullptr)
{
    QSqlError erro;
    std::optional<QSqlQuery> q = ComandoPreparado(banco, sql, &erro);
    if (!q)
        return erro;
    for (int i = 0; i < valores.size(); ++i)
        q->bindValue(i, ValorGravavel(valores.at(i)));
    if (!q->exec())
        return q->lastError();
    if (chaveNova)
        *chaveNova = ChaveInserida(*q);
    if (linhas)
        *linhas = q->numRowsAffected();
    q->finish();
    return {};
}

// ":v0", ":v1"...: bound by name, a value spares Qt formatting a name for
// its position each time.
QStringList marcas(qsizetype quantas)
{
    QStringList r;
    r.reserve(quantas);
    for (qsizetype i = 0; i < quantas; ++i)
        r << QStringLiteral(":v%1").arg(i);
    return r;
}

// Whether binding valor again would store what vinculado already does: of
// one type, both texts (or bytes) null or neither, as the engines store a
// null text as NULL and an empty one as ''; other types always bind again.
bool mesmoVinculo(const QVariant& vinculado, const QVariant& valor)
{
    if (!vinculado.isValid() || vinculado.metaType() != valor.metaType())
        return false;
    switch (valor.typeId()) {
    case QMetaType::QString: {
        const QString& a = *static_cast<const QString*>(vinculado.constData());
        const QString& b = *static_cast<const QString*>(valor.constData());
        return a.isNull() == b.isNull() && a == b;
    }
    case QMetaType::QByteArray: {
        const QByteArray& a = *static_cast<const QByteArray*>(vinculado.constData());
        const QByteArray& b = *static_cast<const QByteArray*>(valor.constData());
        return a.isNull() == b.isNull() && a == b;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return vinculado == valor;
    default:
        return false;
    }
}

QSqlError insere(InsercaoPreparada& insercao, const QVariantMap& valores, QVariant* chaveNova)
{
    qsizetype i = 0;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it, ++i) {
        const QVariant valor = ValorGravavel(*it);
        if (!mesmoVinculo(insercao.vinculados[i], valor)) {
            insercao.q.bindValue(insercao.marcas[i], valor);
            insercao.vinculados[i] = valor;
        }
    }
    if (!insercao.q.exec())
        return insercao.q.lastError();
    if (chaveNova)
        *chaveNova = ChaveInserida(insercao.q);
    insercao.q.finish();
    return {};
}

} // namespace

QSqlError InsereLinha(const QSqlDatabase& banco, const QString& tabela, const QVariantMap& valores,
                      QVariant* chaveNova)
{
    if (InsercaoPreparada* guardada = InsercaoDoLote(banco, tabela, valores, chaveNova != nullptr))
        return insere(*guardada, valores, chaveNova);
    TabelaEsquema t(banco, tabela);
    const QStringList colunas = t.colunas(valores);
    if (t.erro().isValid())
        return t.erro();
    InsercaoPreparada nova{valores.keys(), chaveNova != nullptr, QSqlQuery(banco), marcas(valores.size()),
                           QVariantList(valores.size())};
    const QString sql = valores.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t.nome())
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(t.nome(), colunas.join(QStringLiteral(", ")), nova.marcas.join(QStringLiteral(", ")));
    LeituraSoParaFrente(nova.q);
    if (!nova.q.prepare(chaveNova ? MotorDe(banco).insercaoComChave(banco, sql) : sql))
        return nova.q.lastError();
    InsercaoPreparada* guardada = GuardaInsercaoNoLote(banco, tabela, std::move(nova));
    return insere(guardada ? *guardada : nova, valores, chaveNova);
}

QSqlError AlteraLinha(const QSqlDatabase& banco, const QString& tabela, const QVariantMap& valores,
                      const QVariantMap& chave, int* linhas)
{
    TabelaEsquema t(banco, tabela);
    QStringList atribuicoes;
    for (const QString& coluna : t.colunas(valores))
        atribuicoes << coluna + QStringLiteral(" = ?");
    const QString condicao = t.condicao(chave);
    if (t.erro().isValid())
        return t.erro();
    if (valores.isEmpty())
        return {};
    return executa(banco,
                   QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(t.nome(), atribuicoes.join(QStringLiteral(", ")), condicao),
                   valores.values() + valoresDaChave(chave), nullptr, linhas);
}

QSqlError ExcluiLinha(const QSqlDatabase& banco, const QString& tabela, const QVariantMap& chave, int* linhas)
{
    TabelaEsquema t(banco, tabela);
    const QString condicao = t.condicao(chave);
    if (t.erro().isValid())
        return t.erro();
    return executa(banco, QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.nome(), condicao), valoresDaChave(chave), nullptr,
                   linhas);
}
