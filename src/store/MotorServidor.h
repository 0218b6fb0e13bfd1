#pragma once
// A PostgreSQL server database made from the schema under data/ (see
// EsquemaServidor.h): names are folded to lower case, every table has one
// identity column (its own key, or "rowid" where the schema declares none),
// and each column's comment keeps its declaration.
#include "Motor.h"

class MotorServidor final : public Motor {
public:
    bool preparaConexao(const QSqlDatabase& banco) const override;
    QString nomeSql(const QString& nome) const override;
    QString colunaLinha(const QSqlDatabase& banco, const QString& tabela) const override;
    QString valoresDeLista() const override;
    QString insercaoComChave(const QSqlDatabase& banco, const QString& insercao) const override;
    QVariant chaveInserida(QSqlQuery& q) const override;
    std::optional<QVector<ColunaDeclarada>> colunas(const QSqlDatabase& banco, const QString& tabela,
                                                    QSqlError* erro) const override;
    bool leSoParaFrente() const override;
    QString usaIndice(const QString& indice) const override;
    int linhasPorInsercao() const override;
    QStringList recriaTabelaTrabalho(const QString& tabela, const QString& colunas) const override;
};

// The tables a run fills and empties (the sheet's codes, the summary, the
// pendencies, the import's keys): on the server each connection has its
// own, and a migration leaves their rows behind.
const QStringList& TabelasDeTrabalho();

// The keys the next rows of a table with its own identity key would get,
// taken now (quantas of them, in one statement): rows that go in many per
// INSERT can then carry keys that later rows refer to. Empty when the
// table has no such key or the server fails (erro set).
QVector<qint64> ChavesReservadas(const QSqlDatabase& banco, const QString& tabela, int quantas, QSqlError* erro);

// The comment that keeps a column's declaration on the server, and back.
QString ComentarioColuna(const ColunaDeclarada& coluna);
ColunaDeclarada LeComentarioColuna(const QString& comentario);
