#include "InsercaoEmLotes.h"

#include "Motor.h"
#include "TextoJson.h"

#include <charconv>

namespace {

// Bound values per INSERT stay well below either engine's limit.
constexpr int ValoresPorInsercao = 30000;

void acrescentaInteiro(QString& texto, qint64 numero)
{
    char digitos[24];
    const auto fim = std::to_chars(digitos, digitos + sizeof digitos, numero).ptr;
    texto += QLatin1StringView(digitos, fim - digitos);
}

// A value in JSON as the server reads it into its column's type: a number
// as digits, anything else as its text.
void acrescentaValorJson(QString& json, const QVariant& valor)
{
    const QVariant v = ValorGravavel(valor);
    if (ValorNulo(v)) {
        json += QLatin1String("null");
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        acrescentaInteiro(json, v.toLongLong());
        return;
    case QMetaType::QString:
        AcrescentaTextoJson(json, *static_cast<const QString*>(v.constData()));
        return;
    default:
        AcrescentaTextoJson(json, v.toString());
    }
}

// A value as a literal of the file's engine: a number as digits, a text
// quoted with its quotes doubled. False for a value only binding carries
// whole: a text holding a NUL, which would end the statement's text, or a
// value of another kind.
bool acrescentaLiteral(QString& sql, const QVariant& valor)
{
    const QVariant v = ValorGravavel(valor);
    if (ValorNulo(v)) {
        sql += QLatin1String("NULL");
        return true;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        acrescentaInteiro(sql, v.toLongLong());
        return true;
    case QMetaType::QString: {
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
    default:
        return false;
    }
}

// What goes before the i-th of the values held, rows of porLinha values
// each: the first row's opening, the end of a row and the next one's
// opening, or a comma.
QLatin1StringView antesDoValor(int i, int porLinha, QLatin1StringView abre, QLatin1StringView fechaEAbre)
{
    return i % porLinha != 0 ? QLatin1StringView(",") : i == 0 ? abre : fechaEAbre;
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
    for (const QString& c : colunas) {
        nomes << motor.nomeSql(c);
        QString chave;
        AcrescentaTextoJson(chave, nomeGuardado(nomes.last()));
        m_chavesJson << chave + u':';
    }
    const QString tabelaSql = motor.nomeSql(tabela);
    m_inicio = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(tabelaSql, nomes.join(','));
    m_inicioServidor = QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM json_populate_recordset(NULL::%1, ")
                           .arg(tabelaSql, nomes.join(','));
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
        return gravaNoTexto();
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
        sql += antesDoValor(i, porLinha, QLatin1StringView("("), QLatin1StringView("),("));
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

// On the server the rows go as one JSON document of objects, which it reads
// into the table's row type: a long VALUES list costs it a parse of each
// value, twice the time of the rows' own writing. The document is one
// string literal.
bool InsercaoEmLotes::gravaNoTexto()
{
    QString json;
    json.reserve(m_valores.size() * 24);
    json += u'[';
    const int porLinha = int(m_valores.size() / m_linhas);
    for (int i = 0; i < m_valores.size(); ++i) {
        json += antesDoValor(i, porLinha, QLatin1StringView("{"), QLatin1StringView("},{"));
        json += m_chavesJson.at(i % porLinha);
        acrescentaValorJson(json, m_valores.at(i));
    }
    json += QLatin1String("}]");
    return executa(m_inicioServidor + LiteralDocumento(m_banco.driver(), json) + u')');
}
