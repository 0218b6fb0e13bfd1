#pragma once
// The grid of declarations of the open and delete windows: the list's
// columns and formats, the order chosen by a header click, the hidden key.
#include "ModeloPaginas.h"
#include "SelecaoDeclaracoes.h"

#include <QTableView>

class DelegadoMedeTexto;
class ModeloListaDeclaracoes;
class OrdemSelecao;

class GradeDeclaracoes : public QTableView {
    Q_OBJECT
public:
    GradeDeclaracoes(const QSqlDatabase& banco, QAbstractItemView::SelectionMode selecao, QWidget* pai = nullptr);

    void carrega();
    int linhas() const;
    qint64 idDaLinha(int linha) const;
    // The keys of the selected rows, in the order they were selected.
    QList<qint64> selecionados() const;

signals:
    // The rows were read again (a new order); nothing is selected.
    void recarregada();

private:
    void ordena(int coluna);

    QSqlDatabase m_banco;
    SelecaoDeclaracoes::Ordem m_ordem = SelecaoDeclaracoes::Ordem::PorCNPJ;
    // The rows read a page at a time, as the list is shown.
    ModeloPaginas m_consulta;
    ModeloListaDeclaracoes* m_modelo;
    DelegadoMedeTexto* m_delegado;
    OrdemSelecao* m_ordemSelecao = nullptr;
};
