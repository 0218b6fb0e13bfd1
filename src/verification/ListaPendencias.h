#pragma once
// The pendency list: the ERRO rows in the list's order, the place, definition
// and description each row shows, and the header of the declaration checked.
#include "LeituraPorPaginas.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVector>

// One ERRO row, trimmed, with the rows that raised it (0 or empty: none).
struct LinhaPendencia {
    QString pasta;       // Nu_Botao
    QString nomePasta;   // No_Pasta
    QString ficha;       // Nu_Ficha
    QString nomeFicha;   // NO_FICHA
    QString mensagem;    // Nu_Mensagem
    QString severidade;  // In_Mensagem
    QString texto;       // No_Mensagem
    QString periodo;     // No_Pa
    QString grupo;       // In_Grupo_Tributo
    QString codigoGrupo; // Co_Grupo_Tributo
    QString receita;     // Co_Receita
    QString cnpj;        // Nu_CNPJ_Incorporacao: the place's CNPJ, whatever its length
    QString cei;         // Nu_CEI
    QString credito;     // NO_CREDITO
    QString formato;     // In_Tipo_Formato_Mensagem
    QString quota;       // Nu_Quota
    qint64 idDebito = 0; // Id_Debito
    qint64 idQuota = 0;  // Id_Quota
    QString tabelaCredito; // No_Tabela_Credito
    qint64 idCredito = 0;  // Id_Credito: the credit row's rowid in that table
};

// "Nome da Ficha": the place, laid out by the row's format code.
QString NomeDaFichaPendencia(const LinhaPendencia& linha);
// "Definição": "ERRO" for severities "2" and "3", else "AVISO".
QString DefinicaoPendencia(const QString& severidade);
// The sheets of credits, whose rows carry the credit's description.
bool FichaDeCredito(const QString& ficha);
// "Descrição ": the message, after the credit's description on the credit sheets.
QString DescricaoPendencia(const LinhaPendencia& linha);

// The ERRO rows in the list's order.
QString ConsultaPendencias();

// The three computed columns over every ERRO row; the rows are read a page
// at a time, when first asked for, and the texts are made only for the rows
// a view asks for.
class ModeloPendencias : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { NomeDaFicha, Definicao, Descricao, QtdColunas };

    explicit ModeloPendencias(QObject* pai = nullptr);

    // Reads the rows' keys again; an invalid error when it could.
    QSqlError carrega(const QSqlDatabase& banco);
    const LinhaPendencia& linha(int indice) const { return m_linhas.linha(indice); }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    LeituraPorPaginas<LinhaPendencia> m_linhas;
};

// The list's header for the declaration checked and the last run's counts.
struct CabecalhoLista {
    QString cnpj;     // PanCgcPend
    QString mofg;     // PanMofgPend
    QString situacao; // Pandatapend
    QString erros;    // PanErro
    QString avisos;   // panAviso
};
CabecalhoLista MontaCabecalhoLista(const QSqlDatabase& banco, qint64 idDeclaracao, qint64 qtdErros,
                                   qint64 qtdAvisos);
