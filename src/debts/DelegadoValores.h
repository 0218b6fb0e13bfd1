#pragma once
// Grid cells of amounts: column values in ten-thousandths shown "1.234,56",
// and the two computed columns of a debt's linked credits and balance.
#include <QStyledItemDelegate>

class QSqlQueryModel;

class DelegadoValores : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Conteudo { Valor, CreditosVinculados, SaldoAPagar };

    DelegadoValores(const QSqlQueryModel& modelo, Conteudo conteudo, QObject* parent);
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    const QSqlQueryModel& m_modelo;
    Conteudo m_conteudo;
};
