/*
 * Keeps m_chaves in the order rows were picked by listening to the view's selection model.
 * Deselected rows lose their keys, and newly selected rows append theirs once each, so a Shift
 * extension adds only the rows it newly covers.
 */
#include "OrdemSelecao.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

OrdemSelecao::OrdemSelecao(QAbstractItemView* vista, Chave chave)
    : QObject(vista)
    , m_chave(std::move(chave))
{
    connect(vista->selectionModel(), &QItemSelectionModel::selectionChanged, this, &OrdemSelecao::muda);
}

void OrdemSelecao::muda(const QItemSelection& selecionadas, const QItemSelection& desmarcadas)
{
    for (const QItemSelectionRange& faixa : desmarcadas)
        for (int linha = faixa.top(); linha <= faixa.bottom(); ++linha)
            m_chaves.removeAll(m_chave(linha));
    for (const QItemSelectionRange& faixa : selecionadas)
        for (int linha = faixa.top(); linha <= faixa.bottom(); ++linha)
            if (const qint64 chave = m_chave(linha); !m_chaves.contains(chave))
                m_chaves << chave;
}
