/*
 * Formats amount cells: either the cell's own column value or a figure computed from the row's
 * debt totals, chosen by the Conteudo fixed at construction, always right-aligned. Totals come
 * through m_totais, which is cleared on each model reset.
 */
#include "DelegadoValores.h"

#include "SaldoDebito.h"

#include <QAbstractItemModel>

DelegadoValores::DelegadoValores(const QAbstractItemModel& modelo, Conteudo conteudo, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_totais(modelo, ColunasTotaisDebito())
    , m_conteudo(conteudo)
{
    connect(&modelo, &QAbstractItemModel::modelReset, this, [this] { m_totais.esquece(); });
}

void DelegadoValores::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    // The cell's own value is used only for Conteudo::Valor; every other kind replaces it with a
    // figure from the totals.
    Moeda valor = Moeda::deColuna(indice.data());
    if (m_conteudo != Conteudo::Valor) {
        const TotaisDebito t = LeTotaisDebito(m_totais.linha(indice.row()));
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
        // Listed so the switch names every enumerator; the enclosing if keeps this case from being
        // reached.
        case Conteudo::Valor:
            break;
        }
    }
    opcao->text = valor.formata();
    opcao->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}
