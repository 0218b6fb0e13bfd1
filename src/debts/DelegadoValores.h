#pragma once
// Grid cells of amounts: column values in ten-thousandths shown "1.234,56",
// and the computed columns of a debt's linked credits and balance (of a
// month debt, or of a previous-quarter debt before its quotas).
#include "ColunasDaGrade.h"

#include <QStyledItemDelegate>

class QAbstractItemModel;

class DelegadoValores : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Conteudo { Valor, CreditosVinculados, SaldoAPagar, CreditosTrimAnterior, SaldoEmQuotas };

    DelegadoValores(const QAbstractItemModel& modelo, Conteudo conteudo, QObject* parent);
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    ColunasDaGrade m_totais;
    Conteudo m_conteudo;
};
