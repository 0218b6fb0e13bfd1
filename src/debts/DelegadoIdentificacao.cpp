/*
 * Shows a debt's identification number in a grid cell by loading the row's group, establishment
 * and incorporation columns into a debt record and formatting it with
 * Navegacao::NumeroIdentificacao.
 */
#include "DelegadoIdentificacao.h"

#include "Navegacao.h"
#include "Registros.h"

#include <QAbstractItemModel>

DelegadoIdentificacao::DelegadoIdentificacao(const QAbstractItemModel& modelo, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_identificacao(modelo, {QStringLiteral("In_Grupo_Tributo"), QStringLiteral("Nu_CNPJ_Estabelecimento"),
                               QStringLiteral("Nu_CNPJ_Incorporacao")})
{
    // The column reader's state is cleared on each model reset, so rows read before the reset are
    // not used for the new ones.
    connect(&modelo, &QAbstractItemModel::modelReset, this, [this] { m_identificacao.esquece(); });
}

void DelegadoIdentificacao::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    RegistroDebito debito;
    CarregaDebito(debito, m_identificacao.linha(indice.row()));
    opcao->text = Navegacao::NumeroIdentificacao(debito);
}
