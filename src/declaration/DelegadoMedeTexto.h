#pragma once
// A plain cell that measures each distinct text of a column once: sizing a
// column to its contents asks for the size of up to a thousand cells, most of
// them repeating a few texts.
#include <QHash>
#include <QPair>
#include <QStyledItemDelegate>

class DelegadoMedeTexto : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    // The rows or the view's font may have changed: measure again.
    void esquece() { m_medidas.clear(); }

private:
    mutable QHash<QPair<int, QString>, QSize> m_medidas;
};
