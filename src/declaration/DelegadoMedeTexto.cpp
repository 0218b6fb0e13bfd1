#include "DelegadoMedeTexto.h"

// The cells' only varying content is their text (no icons, fonts or checks).
QSize DelegadoMedeTexto::sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    const QPair<int, QString> chave(indice.column(), indice.data().toString());
    auto medida = m_medidas.constFind(chave);
    if (medida == m_medidas.cend())
        medida = m_medidas.insert(chave, QStyledItemDelegate::sizeHint(opcao, indice));
    return *medida;
}
