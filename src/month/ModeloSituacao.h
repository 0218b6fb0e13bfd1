#pragma once
// The month overview as a table: one row per company, the texts the user
// reads, a sort key per cell, and the filters "Pendentes", "Atrasadas", "Todas".
#include "SituacaoDeclaracoes.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

class ModeloSituacao : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { CNPJ, Nome, Declaracao, Erros, Avisos, Arquivo, Recibo, Vencimento, Dias, Multa, Colunas };
    // The value a column sorts by.
    static constexpr int PapelOrdem = Qt::UserRole;

    using QAbstractTableModel::QAbstractTableModel;

    void define(QVector<SituacaoDeclaracao> linhas);
    QVector<SituacaoDeclaracao>& linhas() { return m_linhas; }
    const SituacaoDeclaracao& linha(int i) const { return m_linhas.at(i); }
    // After the rows' counts changed.
    void atualiza();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QVector<SituacaoDeclaracao> m_linhas;
};

class FiltroSituacao : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum class Filtro { Todas, Pendentes, Atrasadas };

    explicit FiltroSituacao(ModeloSituacao& modelo, QObject* pai = nullptr);
    void defineFiltro(Filtro filtro);

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override;

private:
    ModeloSituacao& m_modelo;
    Filtro m_filtro = Filtro::Todas;
};
