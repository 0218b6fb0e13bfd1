#pragma once
// The grid of declarations of the open and delete windows: the list's
// columns and formats, the order chosen by a header click, the hidden key.
#include "SelecaoDeclaracoes.h"

#include <QSqlQueryModel>
#include <QTableView>

class ModeloListaDeclaracoes;
class OrdemSelecao;

class GradeDeclaracoes : public QTableView {
    Q_OBJECT
public:
    GradeDeclaracoes(const QSqlDatabase& banco, QAbstractItemView::SelectionMode selecao, QWidget* pai = nullptr);

    // Reads the first rows; the rest are read as the grid scrolls to them.
    void carrega();
    // The rows read so far: none only when the list is empty.
    int linhas() const;
    // Reads the rows not read yet (before choosing every row).
    void leTodas();
    qint64 idDaLinha(int linha) const;
    // The keys of the selected rows, in the order they were selected.
    QList<qint64> selecionados() const;
    QSqlRecord registroDaLinha(int linha) const;
    // Every row of the query, read first if need be.
    void selectAll() override;

signals:
    // The rows were read again (a new order); nothing is selected.
    void recarregada();

protected:
    // Ctrl+End goes to the query's last row, not to the last one read so far.
    QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) override;

private:
    void ordena(int coluna);

    QSqlDatabase m_banco;
    SelecaoDeclaracoes::Ordem m_ordem = SelecaoDeclaracoes::Ordem::PorCNPJ;
    QSqlQueryModel m_consulta;
    ModeloListaDeclaracoes* m_modelo;
    OrdemSelecao* m_ordemSelecao = nullptr;
};
