#pragma once
// The grid cell of a debt's establishment, incorporation CNPJ or CEI, shown
// in its mask as the tree and the titles show it.
#include "ColunasDaGrade.h"

#include <QStyledItemDelegate>

class QAbstractItemModel;

class DelegadoIdentificacao : public QStyledItemDelegate {
    Q_OBJECT
public:
    DelegadoIdentificacao(const QAbstractItemModel& modelo, QObject* parent);
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    ColunasDaGrade m_identificacao;
};
