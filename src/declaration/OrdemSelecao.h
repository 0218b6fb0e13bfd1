#pragma once
// The keys of a grid's selected rows in the order the user selected them:
// the selection model gives them back in grid order, or by ranges that a
// Shift extension or a deselection rebuilds.
#include <QList>
#include <QObject>
#include <functional>

class QAbstractItemView;
class QItemSelection;

class OrdemSelecao : public QObject {
    Q_OBJECT
public:
    using Chave = std::function<qint64(int linha)>;

    // Follows the selection model the view has now.
    OrdemSelecao(QAbstractItemView* vista, Chave chave);

    const QList<qint64>& chaves() const { return m_chaves; }
    // After the view's rows were read again: their selection is gone
    // without a signal.
    void limpa() { m_chaves.clear(); }

private:
    void muda(const QItemSelection& selecionadas, const QItemSelection& desmarcadas);

    Chave m_chave;
    QList<qint64> m_chaves;
};
