/*
 * Formats the cells of the declaration lists and writes the text that describes one declaration.
 * FormataColunaDeclaracoes picks a format by column; CarregaSituacoesGrade maps situation codes to
 * their names. ModeloListaDeclaracoes wraps any source model of the Colunas columns and replaces
 * only the display values: situations come from a map read once when the model is built, and month
 * names from a cache filled on first use.
 */
#include "ListaDeclaracoes.h"

#include "Formatacao.h"
#include "RetornaDados.h"

#include <QSqlQuery>

namespace ListaDeclaracoes {

namespace {

const QString MascaraCNPJ = QStringLiteral("@@.@@@.@@@/@@@@-@@");

QString dataEvento(const QString& aaaammdd)
{
    // A blank or all-zero value such as "00000000" gives an empty cell; any other value is
    // reordered by InverteData in mode 1 and then masked.
    const QString t = aaaammdd.trimmed();
    if (t.isEmpty() || t.toLongLong() == 0)
        return {};
    return Formatacao::AplicaMascara(Formatacao::InverteData(t, 1), QStringLiteral("@@/@@/@@@@"));
}

} // namespace

QString TituloColuna(int coluna)
{
    static const QString titulos[QtdColunas] = {
        QStringLiteral("CNPJ"),      QStringLiteral("Mês/ano"),        QStringLiteral("Nome Empresarial"),
        QStringLiteral("Situação"), QStringLiteral("Data do Evento"), QStringLiteral("Tipo")};
    // A column outside 0 to 5 gets an empty title, so any extra header is blank.
    return coluna >= 0 && coluna < QtdColunas ? titulos[coluna] : QString();
}

QString FormataColunaDeclaracoes(const QSqlDatabase& banco, int coluna, const QVariant& valor)
{
    switch (coluna) {
    case ColCNPJ:
        return Formatacao::AplicaMascara(valor.toString(), MascaraCNPJ);
    case ColMesAno:
        return Formatacao::MesAnoPorExtenso(banco, valor.toString());
    case ColDataEvento:
        return dataEvento(valor.toString());
    case ColTipo:
        // Any non-zero In_Retificadora value counts as a rectifying declaration.
        return RetornaTipoDeclaracao(valor.toInt() != 0, 1);
    default:
        return valor.toString();
    }
}

QHash<QString, QString> CarregaSituacoesGrade(const QSqlDatabase& banco, const QString& prefixo)
{
    QHash<QString, QString> situacoes;
    QSqlQuery q(QStringLiteral("SELECT In_Situacao, No_Situacao FROM CB_SITUACAO"), banco);
    // When prefixo is not empty, every key gets one leading "0" (code "1" becomes "01"); the text
    // of prefixo itself is never used.
    const QString zero = prefixo.isEmpty() ? QString() : QStringLiteral("0");
    while (q.next())
        situacoes.insert(zero + q.value(0).toString(), q.value(1).toString());
    return situacoes;
}

QString DescreveDeclaracao(const QSqlDatabase& banco, const QString& cnpj, const QString& nome, const QString& mes,
                           const QString& situacao, const QString& dataEvento, bool retificadora)
{
    const QString quebra = QStringLiteral("\n");
    QString d = QStringLiteral("Nome Empresarial: ") + quebra + nome + quebra;
    d += QStringLiteral("CNPJ: ") + Formatacao::AplicaMascara(cnpj, MascaraCNPJ) + QString(27, ' ')
        + QStringLiteral("Mês/Ano: ") + Formatacao::MesAnoPorExtenso(banco, mes) + quebra;
    d += QStringLiteral("Situação: ");
    // Situation "0" is written as Normal with no date; any other code gets its name from
    // RetornaSituacao, followed by the event date.
    if (situacao == QLatin1String("0"))
        d += QStringLiteral("Normal");
    else
        d += RetornaSituacao(banco, situacao, 1) + QStringLiteral("   Data: ")
            + Formatacao::AplicaMascara(Formatacao::InverteData(dataEvento, 1), QStringLiteral("@@/@@/@@@@"));
    d += quebra + QStringLiteral("Tipo: ") + RetornaTipoDeclaracao(retificadora, 1) + quebra;
    return d;
}

} // namespace ListaDeclaracoes

ModeloListaDeclaracoes::ModeloListaDeclaracoes(const QSqlDatabase& banco, QObject* parent)
    : QIdentityProxyModel(parent)
    , m_banco(banco)
    , m_situacoes(ListaDeclaracoes::CarregaSituacoesGrade(banco))
{
}

QVariant ModeloListaDeclaracoes::data(const QModelIndex& indice, int papel) const
{
    // Only DisplayRole is changed; other roles return the source's raw value, so sorting and
    // editing still see the stored codes.
    const QVariant valor = QIdentityProxyModel::data(indice, papel);
    if (papel != Qt::DisplayRole)
        return valor;
    if (indice.column() == ListaDeclaracoes::ColSituacao)
        return m_situacoes.value(valor.toString(), valor.toString());
    if (indice.column() == ListaDeclaracoes::ColMesAno) {
        // A month's name is read from the database: once for each month of the list.
        const QString mes = valor.toString();
        // The cache is keyed by the raw value, so a month that appears in many rows is formatted
        // once.
        auto texto = m_meses.constFind(mes);
        if (texto == m_meses.cend())
            texto = m_meses.insert(mes, ListaDeclaracoes::FormataColunaDeclaracoes(m_banco, indice.column(), valor));
        return *texto;
    }
    return ListaDeclaracoes::FormataColunaDeclaracoes(m_banco, indice.column(), valor);
}

QVariant ModeloListaDeclaracoes::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
        return ListaDeclaracoes::TituloColuna(secao);
    return QIdentityProxyModel::headerData(secao, orientacao, papel);
}
