#include "DelegadoValores.h"

#include "SaldoDebito.h"

#include <QSqlQueryModel>
#include <QSqlRecord>

DelegadoValores::DelegadoValores(const QSqlQueryModel& modelo, Conteudo conteudo, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_modelo(modelo)
    , m_conteudo(conteudo)
{
}

void DelegadoValores::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    Moeda valor = Moeda::deColuna(indice.data());
    if (m_conteudo != Conteudo::Valor) {
        const TotaisDebito t = LeTotaisDebito(m_modelo.record(indice.row()));
        switch (m_conteudo) {
        case Conteudo::CreditosVinculados:
            valor = t.creditosVinculados();
            break;
        case Conteudo::SaldoAPagar:
            valor = t.saldoAPagar();
            break;
        case Conteudo::CreditosTrimAnterior:
            valor = t.creditosTrimAnterior();
            break;
        case Conteudo::SaldoEmQuotas:
            valor = t.saldoEmQuotas();
            break;
        case Conteudo::Valor:
            break;
        }
    }
    opcao->text = valor.formata();
    opcao->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}
