/*
 * Table model over a declaration's debt rows for the print choice window: carrega reads the
 * standard DEBITO query into memory and resets the model, and data formats six columns from the
 * stored record, with the two amount columns aligned right. idDaLinha maps a view row back to its
 * Id_Debito.
 */
#include "ModeloDebitosImpressao.h"

#include "Formatacao.h"
#include "SQL.h"
#include "SaldoDebito.h"

#include <QSqlQuery>

QSqlError ModeloDebitosImpressao::carrega(const QSqlDatabase& banco, qint64 idDeclaracao)
{
    QSqlQuery q = MontaSQLTabela(QStringLiteral("DEBITO"), idDeclaracao).executa(banco);
    // The rows are gathered before the reset, so views see one reset with the final contents.
    QVector<QSqlRecord> linhas;
    while (q.next())
        linhas << q.record();
    beginResetModel();
    // A failed query empties the model and returns its error; on success a default, invalid
    // QSqlError is returned.
    m_linhas = q.isActive() ? linhas : QVector<QSqlRecord>();
    endResetModel();
    return q.isActive() ? QSqlError() : q.lastError();
}

void ModeloDebitosImpressao::esvazia()
{
    beginResetModel();
    m_linhas.clear();
    endResetModel();
}

qint64 ModeloDebitosImpressao::idDaLinha(int linha) const
{
    // A row out of range gives a default record, whose missing field converts to 0.
    return m_linhas.value(linha).value(QStringLiteral("Id_Debito")).toLongLong();
}

int ModeloDebitosImpressao::rowCount(const QModelIndex& pai) const
{
    // The table is flat: only the invalid root index has rows or columns.
    return pai.isValid() ? 0 : static_cast<int>(m_linhas.size());
}

int ModeloDebitosImpressao::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : QtdColunas;
}

QVariant ModeloDebitosImpressao::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.size())
        return {};
    const bool valor = indice.column() == ColDebito || indice.column() == ColCreditos;
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (valor ? Qt::AlignRight : Qt::AlignLeft));
    if (papel != Qt::DisplayRole)
        return {};
    const QSqlRecord& r = m_linhas[indice.row()];
    const auto texto = [&r](const char* coluna) { return r.value(QLatin1String(coluna)).toString().trimmed(); };
    switch (indice.column()) {
    case ColGrupo:
        return texto("Co_Grupo_Tributo");
    case ColReceita: {
        const QString codigo = texto("Co_Receita");
        // Six-character codes get the longer mask; a code of any other length gets the four-place
        // one.
        return Formatacao::AplicaMascara(codigo, codigo.size() == 6 ? QStringLiteral("@@@@-@@") : QStringLiteral("@@@@"));
    }
    case ColTipo:
        // Any In_Tipo other than "1" shows as Quotas.
        return texto("In_Tipo") == QLatin1String("1") ? QStringLiteral("Débito") : QStringLiteral("Quotas");
    case ColPeriodo:
        return texto("No_Pa");
    case ColDebito:
        // Both amount columns are computed again from the record on every display request.
        return LeTotaisDebito(r).debito.formata();
    case ColCreditos:
        return LeTotaisDebito(r).creditosVinculados().formata();
    default:
        return {};
    }
}

QVariant ModeloDebitosImpressao::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    static const QStringList Titulos = {QStringLiteral("Grupo"),
                                        QStringLiteral("Código da Receita"),
                                        QStringLiteral("Débitos/Quotas"),
                                        QStringLiteral("Período de Apuração"),
                                        QStringLiteral("Débitos Apurados"),
                                        QStringLiteral("Créditos Vinculados")};
    // An unknown section yields an empty title.
    return Titulos.value(secao);
}
