#include "InsercaoEmLotes.h"

#include "Motor.h"
#include "TextoJson.h"

#include <QHash>

#include <charconv>
#include <utility>

namespace {

// Bound values per INSERT stay well below either engine's limit.
constexpr int ValoresPorInsercao = 30000;

// A null or integer value as both engines' lists spell it: NULL bare, a
// number as digits. False for any other value, left to the caller.
bool acrescentaNuloOuInteiro(QString& sql, const QVariant& v)
{
    if (ValorNulo(v)) {
        sql += QLatin1String("NULL");
        return true;
    }
    if (v.typeId() != QMetaType::Int && v.typeId() != QMetaType::LongLong)
        return false;
    char digitos[24];
    const auto fim = std::to_chars(digitos, digitos + sizeof digitos, v.toLongLong()).ptr;
    sql += QLatin1StringView(digitos, fim - digitos);
    return true;
}

// A value as an element of the server's array literal: NULL and numbers
// bare, anything else as its text between double quotes, its quotes and
// backslashes escaped. False for a text holding a NUL, which no server text
// can hold.
bool acrescentaElemento(QString& lista, const QVariant& valor)
{
    const QVariant v = ValorGravavel(valor);
    if (acrescentaNuloOuInteiro(lista, v))
        return true;
    const QString texto = v.toString();
    lista += u'"';
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c != u'"' && c != u'\\' && !c.isNull())
            continue;
        if (c.isNull())
            return false;
        lista += QStringView(texto).sliced(inicio, i - inicio);
        lista += u'\\';
        inicio = i;
    }
    lista += QStringView(texto).sliced(inicio);
    lista += u'"';
    return true;
}

// A value as a literal of the file's engine: NULL and numbers bare, a text
// quoted with its quotes doubled. False for a value only binding carries
// whole: a text holding a NUL, which would end the statement's text, or a
// value of another kind.
bool acrescentaLiteral(QString& sql, const QVariant& valor)
{
    const QVariant v = ValorGravavel(valor);
    if (acrescentaNuloOuInteiro(sql, v))
        return true;
    if (v.typeId() != QMetaType::QString)
        return false;
    const QStringView texto = *static_cast<const QString*>(v.constData());
    if (texto.contains(QChar(0)))
        return false;
    sql += u'\'';
    qsizetype inicio = 0;
    for (qsizetype aspa = texto.indexOf(u'\''); aspa >= 0; aspa = texto.indexOf(u'\'', inicio)) {
        sql += texto.sliced(inicio, aspa + 1 - inicio);
        sql += u'\'';
        inicio = aspa + 1;
    }
    sql += texto.sliced(inicio);
    sql += u'\'';
    return true;
}

// The column's name as the server keeps it: its SQL spelling without quotes.
QString nomeGuardado(const QString& nomeSql)
{
    return nomeSql.mid(1, nomeSql.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
}

} // namespace

InsercaoEmLotes::InsercaoEmLotes(const QSqlDatabase& banco, const QString& tabela, const QStringList& colunas)
    : m_banco(banco)
    , m_marcas('(' + QStringList(colunas.size(), QStringLiteral("?")).join(',') + ')')
    , m_porInsercao(qMax(1, qMin(MotorDe(banco).linhasPorInsercao(),
                                 ValoresPorInsercao / int(qMax(qsizetype(1), colunas.size())))))
{
    const Motor& motor = MotorDe(banco);
    QStringList nomes;
    for (const QString& c : colunas)
        nomes << motor.nomeSql(c);
    m_tabelaSql = motor.nomeSql(tabela);
    m_inicio = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(m_tabelaSql, nomes.join(','));
    if (NoServidor(banco)) {
        m_inicioServidor = QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM unnest(").arg(m_tabelaSql, nomes.join(','));
        for (const QString& nome : std::as_const(nomes))
            m_nomesGuardados << nomeGuardado(nome);
    }
}

void InsercaoEmLotes::guarda(const QVariantList& linha)
{
    m_valores << linha;
    ++m_linhas;
}

bool InsercaoEmLotes::acrescenta(const QVariantList& linha)
{
    guarda(linha);
    return !cheia() || grava();
}

bool InsercaoEmLotes::grava()
{
    if (m_linhas == 0)
        return true;
    if (NoServidor(m_banco))
        return gravaEmListas();
    if (std::optional<QString> sql = literais())
        return executa(*sql);
    std::optional<QSqlQuery>& q = cheia() ? m_cheia : m_parcial;
    if (!q || (!cheia() && m_linhasParcial != m_linhas)) {
        q.emplace(m_banco);
        if (!q->prepare(m_inicio + QStringList(m_linhas, m_marcas).join(','))) {
            m_erro = q->lastError();
            q.reset();
            return false;
        }
        if (!cheia())
            m_linhasParcial = m_linhas;
    }
    for (int i = 0; i < m_valores.size(); ++i)
        q->bindValue(i, m_valores.at(i));
    if (!q->exec()) {
        m_erro = q->lastError();
        return false;
    }
    return concluiGravacao();
}

// The file's engine reads the rows spelled out in the statement faster
// than bound: its driver looks each bound value's name up along the whole
// list of the statement's values.
std::optional<QString> InsercaoEmLotes::literais() const
{
    QString sql = m_inicio;
    sql.reserve(m_inicio.size() + m_valores.size() * 12);
    const int porLinha = int(m_valores.size() / m_linhas);
    for (int i = 0; i < m_valores.size(); ++i) {
        sql += i % porLinha != 0 ? QLatin1StringView(",") : i == 0 ? QLatin1StringView("(") : QLatin1StringView("),(");
        if (!acrescentaLiteral(sql, m_valores.at(i)))
            return std::nullopt;
    }
    sql += u')';
    return sql;
}

bool InsercaoEmLotes::executa(const QString& sql)
{
    QSqlQuery q(m_banco);
    if (!q.exec(sql)) {
        m_erro = q.lastError();
        return false;
    }
    return concluiGravacao();
}

bool InsercaoEmLotes::concluiGravacao()
{
    m_erro = QSqlError();
    m_gravadas += m_linhas;
    m_valores.clear();
    m_linhas = 0;
    return true;
}

// Each column's type on the server, without its size: an array cast to
// VARCHAR(n)[] would cut a longer text, where the INSERT refuses it.
bool InsercaoEmLotes::buscaTiposServidor()
{
    QSqlQuery q(m_banco);
    if (!q.exec(QStringLiteral("SELECT attname, format_type(atttypid, NULL) FROM pg_attribute WHERE attrelid = "
                               "to_regclass(%1) AND attnum > 0 AND NOT attisdropped")
                    .arg(LiteralTexto(m_banco.driver(), m_tabelaSql)))) {
        m_erro = q.lastError();
        return false;
    }
    QHash<QString, QString> tipos;
    while (q.next())
        tipos.insert(q.value(0).toString(), q.value(1).toString());
    QStringList tiposServidor;
    for (const QString& coluna : std::as_const(m_nomesGuardados)) {
        tiposServidor << tipos.value(coluna);
        if (tiposServidor.last().isEmpty()) {
            m_erro = QSqlError(QStringLiteral("Coluna %1 inexistente em %2").arg(coluna, m_tabelaSql), {},
                               QSqlError::StatementError);
            return false;
        }
    }
    m_tiposServidor = tiposServidor;
    return true;
}

// On the server the rows go as one array literal per column, which it
// unnests into rows: a long VALUES list costs it a parse of each value, and
// a JSON document of objects the lookup of every row's keys.
bool InsercaoEmLotes::gravaEmListas()
{
    if (m_tiposServidor.isEmpty() && !buscaTiposServidor())
        return false;
    const int porLinha = int(m_valores.size() / m_linhas);
    QString sql = m_inicioServidor;
    QString lista;
    for (int c = 0; c < porLinha; ++c) {
        lista.clear();
        lista += u'{';
        for (int i = c; i < m_valores.size(); i += porLinha) {
            if (i != c)
                lista += u',';
            if (!acrescentaElemento(lista, m_valores.at(i))) {
                m_erro = QSqlError(QStringLiteral("Texto com caractere nulo"), {}, QSqlError::StatementError);
                return false;
            }
        }
        lista += u'}';
        sql += c == 0 ? QLatin1StringView("CAST(") : QLatin1StringView(",CAST(");
        sql += LiteralTexto(m_banco.driver(), lista);
        sql += QLatin1StringView(" AS ");
        sql += m_tiposServidor.at(c);
        sql += QLatin1StringView("[])");
    }
    sql += u')';
    return executa(sql);
}
