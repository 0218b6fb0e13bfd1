#pragma once
// What differs between the two engines the program works on: the data
// folder's SQLite file and a PostgreSQL server. Every statement elsewhere is
// SQL that both run; the few constructs that are not go through here, one
// implementation per engine, picked by the connection's driver.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

// A column as the schema under data/ declares it: the name as spelled
// there, its kind and size ("VARCHAR(14)", "CURRENCY", "LONG"...), its
// default, and its place in the table's primary key (0 outside it).
struct ColunaDeclarada {
    QString nome;
    QString tipo;
    QVariant padrao;
    int chave = 0;
};

// The size a column's kind declares ("VARCHAR(40)": 40); 0 when it declares none.
int TamanhoDeclarado(const ColunaDeclarada& coluna);

class Motor {
public:
    virtual ~Motor() = default;

    // The settings each new connection needs; false when they fail.
    virtual bool preparaConexao(const QSqlDatabase& banco) const = 0;
    // A table or column name of the schema, quoted as the engine keeps it.
    virtual QString nomeSql(const QString& nome) const = 0;
    // The column that numbers a table's rows in the order they went in:
    // "rowid" on both engines, except on the server for a table whose own
    // integer key does that.
    virtual QString colunaLinha(const QSqlDatabase& banco, const QString& tabela) const = 0;
    // A FROM item giving each text of a bound JSON array as column "value".
    virtual QString valoresDeLista() const = 0;
    // The INSERT as it must run for ChaveInserida to give the new row's key.
    virtual QString insercaoComChave(const QSqlDatabase& banco, const QString& insercao) const = 0;
    virtual QVariant chaveInserida(QSqlQuery& q) const = 0;
    // The table's columns in their order, as declared; nothing when there
    // is no such table (erro stays invalid) or the engine fails (erro set).
    virtual std::optional<QVector<ColunaDeclarada>> colunas(const QSqlDatabase& banco, const QString& tabela,
                                                            QSqlError* erro) const = 0;
    // Whether a query may read its rows one way only while other statements
    // run on the connection.
    virtual bool leSoParaFrente() const = 0;
    // After a table's name in FROM: the index the query must use (the
    // file's planner may pick a worse one); the server picks its own.
    virtual QString usaIndice(const QString& indice) const = 0;
    // How many rows one multi-row INSERT takes at most: on the server every
    // statement is a round trip; on the file each statement is parsed anew.
    virtual int linhasPorInsercao() const = 0;
    // The statements that make a work table afresh from its column
    // definitions. On the server every connection has its own, so that the
    // workstations sharing a database do not overwrite each other's.
    virtual QStringList recriaTabelaTrabalho(const QString& tabela, const QString& colunas) const = 0;
};

const Motor& MotorDe(const QSqlDatabase& banco);

// Whether the connection is to a server database.
bool NoServidor(const QSqlDatabase& banco);

// The key of the row the INSERT prepared through Motor::insercaoComChave
// just added.
QVariant ChaveInserida(QSqlQuery& q);

// A value as both engines take it: yes/no as 0 or 1 (the file stores a
// bound bool so; the server's SMALLINT columns refuse a bool).
QVariant ValorGravavel(const QVariant& valor);

// Whether the value is stored as NULL when bound: a null text or bytes too.
bool ValorNulo(const QVariant& valor);

// Makes the query read its rows one way only, where the engine allows it
// with other statements running meanwhile; elsewhere it reads them whole.
void LeituraSoParaFrente(QSqlQuery& q);
