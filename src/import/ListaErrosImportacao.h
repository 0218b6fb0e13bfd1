#pragma once
// The import's error list: the ERRO rows an import wrote, in the order of
// their field number, and the identification of the file they belong to, as
// the error window and its printout show them.
#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVector>

struct IdentificacaoImportada;

// One ERRO row of an import, trimmed.
struct LinhaErroImportacao {
    QString sequencia;  // Co_Sequencia
    QString pasta;      // No_Pasta: the record type
    QString ficha;      // NO_FICHA: the record's name
    QString campo;      // NO_CREDITO: "Campo nn" and the field's description
    QString severidade; // In_Mensagem
    QString mensagem;   // No_Mensagem
};

// Every ERRO row by the numeric value of Nu_Ficha, rows of one field in the
// order they were written.
QSqlError LeErrosImportacao(const QSqlDatabase& banco, QVector<LinhaErroImportacao>& linhas);
bool ExistemErrosImportacao(const QSqlDatabase& banco);
// Rows whose In_Mensagem is the given severity.
qint64 ContaErrosImportacao(const QVector<LinhaErroImportacao>& linhas, const QString& severidade);

// What the list's header and the printout's page header show of the file.
struct CabecalhoErrosLista {
    QString cnpj;     // "@@.@@@.@@@/@@@@-@@"
    QString mofg;     // MM/AAAA
    QString mesAno;   // the month written out
    QString situacao; // "Normal", or the name + " - " + DD/MM/AAAA; empty without a name
    QString nome;
};
CabecalhoErrosLista MontaCabecalhoErros(const QSqlDatabase& banco, const IdentificacaoImportada& dados);

// The rows in the grid's columns: Registro, Tipo do Registro, Definição,
// Campo, Descrição.
class ModeloErrosImportacao : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { Registro, TipoRegistro, Definicao, Campo, Descricao, QtdColunas };

    using QAbstractTableModel::QAbstractTableModel;

    QSqlError carrega(const QSqlDatabase& banco);
    const QVector<LinhaErroImportacao>& linhas() const { return m_linhas; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QVector<LinhaErroImportacao> m_linhas;
};
