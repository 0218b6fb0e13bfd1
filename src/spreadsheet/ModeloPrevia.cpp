/*
 * Presents a PreviaPlanilha as a flat read-only table. mostra copies the preview's header and
 * lines under a model reset, and views then read counts, cells and headers through the Qt model
 * calls. Column 0 holds the file's line number and column 1 its state; the file's own fields
 * follow from ColPrimeiroCampo on.
 */
#include "ModeloPrevia.h"

#include <QBrush>

void ModeloPrevia::mostra(const PreviaPlanilha& previa)
{
    beginResetModel();
    m_colunas = previa.colunas;
    m_linhas = previa.linhas;
    endResetModel();
}

int ModeloPrevia::rowCount(const QModelIndex& pai) const
{
    // A valid parent would mean a child of a row, and the table is flat, so only the root has
    // rows.
    return pai.isValid() ? 0 : static_cast<int>(m_linhas.size());
}

int ModeloPrevia::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : ColPrimeiroCampo + static_cast<int>(m_colunas.size());
}

QVariant ModeloPrevia::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const LinhaPrevia& l = m_linhas.at(indice.row());
    const int coluna = indice.column();
    switch (papel) {
    case Qt::DisplayRole:
        if (coluna == ColLinha)
            return l.numero;
        if (coluna == ColSituacao)
            return l.situacao;
        // A line with fewer fields than the header gets empty cells, since QStringList::value
        // returns an empty string past the end.
        return l.campos.value(coluna - ColPrimeiroCampo);
    case Qt::ToolTipRole:
        return coluna == ColSituacao ? QVariant(l.situacao) : QVariant();
    case Qt::ForegroundRole:
        return l.recusada ? QVariant(QBrush(Qt::darkRed)) : QVariant();
    case Qt::TextAlignmentRole:
        return coluna == ColLinha ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant ModeloPrevia::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    if (secao == ColLinha)
        return QStringLiteral("Linha");
    if (secao == ColSituacao)
        return QStringLiteral("Situação");
    return m_colunas.value(secao - ColPrimeiroCampo);
}
