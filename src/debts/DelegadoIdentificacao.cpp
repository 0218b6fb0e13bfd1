#include "DelegadoIdentificacao.h"

#include "Navegacao.h"
#include "Registros.h"

#include <QSqlQueryModel>
#include <QSqlRecord>

DelegadoIdentificacao::DelegadoIdentificacao(const QSqlQueryModel& modelo, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_modelo(modelo)
{
}

void DelegadoIdentificacao::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    RegistroDebito debito;
    CarregaDebito(debito, m_modelo.record(indice.row()));
    opcao->text = Navegacao::NumeroIdentificacao(debito);
}
