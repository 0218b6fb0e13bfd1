#include "InsercaoEmLotes.h"

#include "Motor.h"

#include <QSqlDriver>
#include <QSqlField>

namespace {

// Bound values per INSERT stay well below either engine's limit.
constexpr int ValoresPorInsercao = 30000;

// A value as the driver's formatValue spells it. Numbers, and texts with
// neither quote nor backslash, which the driver copies between quotes as
// they are, are spelt here: through a field, each value cost more than the
// row's own work.
// NULL as Qt binds it: a null text or bytes too, as the file stores them.
bool nulo(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    default:
        return false;
    }
}

void acrescentaFormatado(QString& texto, const QSqlDriver& driver, QSqlField& campo, const QVariant& v)
{
    if (nulo(v)) {
        texto += QLatin1String("NULL");
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        texto += QString::number(v.toLongLong());
        return;
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        if (!s.contains(u'\'') && !s.contains(u'\\')) {
            texto += u'\'';
            texto += s;
            texto += u'\'';
            return;
        }
        break;
    }
    default:
        break;
    }
    campo.setMetaType(v.metaType());
    campo.setValue(v);
    texto += driver.formatValue(campo);
}

// The server's client driver sends a prepared statement's values spelled
// out by its formatValue, at the cost of three round trips and of Qt's
// binding, value by value; the same spelling goes straight into the INSERT.
QString insercaoFormatada(const QString& inicio, const QSqlDriver& driver, const QVariantList& valores, int porLinha)
{
    QString texto = inicio;
    // Most values are short numbers and codes: one allocation for the lot.
    texto.reserve(inicio.size() + valores.size() * 12);
    QSqlField campo;
    for (int i = 0; i < valores.size(); ++i) {
        texto += i % porLinha == 0 ? (i == 0 ? QLatin1String("(") : QLatin1String("),(")) : QLatin1String(",");
        acrescentaFormatado(texto, driver, campo, valores.at(i));
    }
    texto += u')';
    return texto;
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
    m_inicio = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(motor.nomeSql(tabela), nomes.join(','));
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

bool InsercaoEmLotes::gravaNoTexto()
{
    QSqlQuery q(m_banco);
    if (!q.exec(insercaoFormatada(m_inicio, *m_banco.driver(), m_valores, int(m_valores.size() / m_linhas)))) {
        m_erro = q.lastError();
        return false;
    }
    return concluiGravacao();
}
