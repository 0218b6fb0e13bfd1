/*
 * Reads the ERRO rows into LinhaErroImportacao values, counts them by severity and builds the
 * list's header from the imported identification. A five-column table model shows the rows.
 * carrega reads the rows before resetting the model, and data returns the same text for the
 * display and tooltip roles.
 */
#include "ListaErrosImportacao.h"

#include "LerDisquete.h"
#include "ListaPendencias.h"
#include "Motor.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// The run hands the month written out ("JUNHO 2016"); the list shows it as
// MM/AAAA, so the name goes back to its number through CB_PAMES. A month
// the table does not name stays as the file gave it.
QString mesNumerico(const QSqlDatabase& banco, const QString& mes)
{
    static const QRegularExpression porExtenso(QStringLiteral("^(\\S+) (\\d{4})$"));
    static const QRegularExpression numerico(QStringLiteral("^(\\d{4})(\\d{2})$"));
    // A month that is already numeric, such as "201606", becomes "06/2016" without any query. A
    // written-out month such as "JUNHO 2016" is looked up by name in CB_PAMES.
    if (const auto m = numerico.match(mes); m.hasMatch())
        return m.captured(2) + '/' + m.captured(1);
    const auto m = porExtenso.match(mes);
    if (!m.hasMatch())
        return mes;
    QSqlQuery q(banco);
    LeituraSoParaFrente(q);
    // The whole table is scanned, and each name is trimmed and upper-cased before it is compared
    // with the captured word as given. The first match wins: In_Mes "06" gives "06/2016". If the
    // query fails, next() is false and the month comes back unchanged.
    q.exec(QStringLiteral("SELECT In_Mes, No_NoMes FROM CB_PAMES"));
    while (q.next())
        if (q.value(1).toString().trimmed().toUpper() == m.captured(1))
            return q.value(0).toString().trimmed() + '/' + m.captured(2);
    return mes;
}

} // namespace

QSqlError LeErrosImportacao(const QSqlDatabase& banco, QVector<LinhaErroImportacao>& linhas)
{
    QSqlQuery q(banco);
    LeituraSoParaFrente(q);
    // The CAST makes field 10 sort after field 9, which a text sort would not. rowid keeps the
    // rows of one field in the order they were written.
    const bool ok = q.exec(QStringLiteral("SELECT Co_Sequencia, No_Pasta, NO_FICHA, NO_CREDITO, In_Mensagem, "
                                          "No_Mensagem FROM ERRO ORDER BY CAST(Nu_Ficha AS INTEGER), rowid"));
    // The vector is cleared even when the query failed, so the caller never keeps rows from an
    // earlier read; the error is returned instead.
    linhas.clear();
    while (ok && q.next()) {
        const auto v = [&q](int i) { return q.value(i).toString().trimmed(); };
        linhas.append({v(0), v(1), v(2), v(3), v(4), v(5)});
    }
    return ok ? QSqlError() : q.lastError();
}

bool ExistemErrosImportacao(const QSqlDatabase& banco)
{
    QSqlQuery q(banco);
    // This is true only when the query runs and yields a row, so a failing query counts as having
    // no errors.
    return q.exec(QStringLiteral("SELECT 1 FROM ERRO LIMIT 1")) && q.next();
}

qint64 ContaErrosImportacao(const QVector<LinhaErroImportacao>& linhas, const QString& severidade)
{
    // The severity is compared exactly against the trimmed text. The error window counts "2" as
    // errors and "4" as warnings.
    return std::count_if(linhas.begin(), linhas.end(),
                         [&severidade](const LinhaErroImportacao& l) { return l.severidade == severidade; });
}

CabecalhoErrosLista MontaCabecalhoErros(const QSqlDatabase& banco, const IdentificacaoImportada& dados)
{
    CabecalhoErrosLista c;
    c.cnpj = dados.cnpj;
    c.mofg = mesNumerico(banco, dados.mes);
    c.mesAno = dados.mes;
    c.nome = dados.nomeEmpresarial;
    // "Normal" stays alone. Any other non-empty situation gets " - " and the event date appended.
    // An empty situation leaves the field empty.
    if (dados.situacao == QLatin1String("Normal"))
        c.situacao = dados.situacao;
    else if (!dados.situacao.isEmpty())
        c.situacao = dados.situacao + QStringLiteral(" - ") + dados.dataEvento;
    return c;
}

int ModeloErrosImportacao::rowCount(const QModelIndex& pai) const
{
    // The model is a flat table, so a valid parent never has children.
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int ModeloErrosImportacao::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : QtdColunas;
}

QSqlError ModeloErrosImportacao::carrega(const QSqlDatabase& banco)
{
    QVector<LinhaErroImportacao> linhas;
    const QSqlError erro = LeErrosImportacao(banco, linhas);
    // The query runs before beginResetModel, so views keep showing the old rows while it reads.
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
    return erro;
}

QVariant ModeloErrosImportacao::data(const QModelIndex& indice, int papel) const
{
    // Only the display and tooltip roles answer. Any other role, or a row past the end, gets an
    // empty variant.
    if (!indice.isValid() || indice.row() >= m_linhas.size()
        || (papel != Qt::DisplayRole && papel != Qt::ToolTipRole))
        return {};
    const LinhaErroImportacao& l = m_linhas.at(indice.row());
    switch (indice.column()) {
    case Registro:
        return l.sequencia;
    case TipoRegistro:
        // The record type and its name go on two lines, which the window's three-line row height
        // leaves room for.
        return l.pasta + '\n' + l.ficha;
    case Definicao:
        return DefinicaoPendencia(l.severidade);
    case Campo:
        return l.campo;
    case Descricao:
        return l.mensagem;
    default:
        return {};
    }
}

QVariant ModeloErrosImportacao::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // The titles are UTF-8 literals, hence fromUtf8. The last title keeps its trailing space.
    static const char* const titulos[QtdColunas] = {"Registro", "Tipo do Registro", "Definição", "Campo",
                                                    "Descrição "};
    // Vertical headers, other roles and out-of-range sections fall back to the base class.
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= QtdColunas)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    return QString::fromUtf8(titulos[secao]);
}
