#pragma once
// The lists of declarations of the selection windows and the description of
// one declaration.
#include <QHash>
#include <QIdentityProxyModel>
#include <QSqlDatabase>
#include <QString>

namespace ListaDeclaracoes {

// The columns every list selects, in this order.
inline const QString Colunas =
    QStringLiteral("Nu_CNPJ, In_mofg, No_Nome_Empresarial, In_Situacao_Especial, Da_Evento, In_Retificadora");

enum Coluna { ColCNPJ, ColMesAno, ColNome, ColSituacao, ColDataEvento, ColTipo, QtdColunas };

QString TituloColuna(int coluna);

// Cell text of a column: CNPJ mask, "MAI 2014", DD/MM/AAAA (empty for no
// date) and "Original"/"Retificadora"; other columns unchanged.
QString FormataColunaDeclaracoes(const QSqlDatabase& banco, int coluna, const QVariant& valor);

// Situation code (with a leading "0" when prefixo is not empty) to its text.
QHash<QString, QString> CarregaSituacoesGrade(const QSqlDatabase& banco, const QString& prefixo = {});

QString DescreveDeclaracao(const QSqlDatabase& banco, const QString& cnpj, const QString& nome, const QString& mes,
                           const QString& situacao, const QString& dataEvento, bool retificadora);

} // namespace ListaDeclaracoes

// Shows a query of ListaDeclaracoes::Colunas with the list's titles and formats.
class ModeloListaDeclaracoes : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit ModeloListaDeclaracoes(const QSqlDatabase& banco, QObject* parent = nullptr);

    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QSqlDatabase m_banco;
    QHash<QString, QString> m_situacoes;
    mutable QHash<QString, QString> m_meses; // "AAAAMM" and its text
};
