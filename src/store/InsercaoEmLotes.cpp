#include "InsercaoEmLotes.h"

#include "Motor.h"
#include "TextoJson.h"

#include <charconv>

namespace {

// Bound values per INSERT stay well below either engine's limit.
constexpr int ValoresPorInsercao = 30000;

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
    case QMetaType::LongLong: {
        char digitos[24];
        const auto fim = std::to_chars(digitos, digitos + sizeof digitos, v.toLongLong()).ptr;
        json += QLatin1StringView(digitos, fim - digitos);
        return;
    }
    case QMetaType::QString:
        AcrescentaTextoJson(json, *static_cast<const QString*>(v.constData()));
        return;
    default:
        AcrescentaTextoJson(json, v.toString());
    }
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
        const int coluna = i % porLinha;
        json += coluna == 0 ? (i == 0 ? QLatin1String("{") : QLatin1String("},{")) : QLatin1String(",");
        json += m_chavesJson.at(coluna);
        acrescentaValorJson(json, m_valores.at(i));
    }
    json += QLatin1String("}]");
    QSqlQuery q(m_banco);
    if (!q.exec(m_inicioServidor + LiteralDocumento(m_banco.driver(), json) + u')')) {
        m_erro = q.lastError();
        return false;
    }
    return concluiGravacao();
}
