#pragma once
// A long run of checks and writes on one connection (an import) in which no
// table is created or altered: while a LoteComandos lives, the statements
// run through ComandoPreparado are prepared once, and the row writer reads
// each table's schema once. One inside another adds nothing.
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

class LoteComandos {
public:
    explicit LoteComandos(const QSqlDatabase& banco);
    ~LoteComandos();
    LoteComandos(const LoteComandos&) = delete;
    LoteComandos& operator=(const LoteComandos&) = delete;

private:
    QString m_conexao; // empty when an outer one holds the connection
};

// The statement prepared (forward only): the batch's when one lives, else a
// new one; nothing and the engine's error when it does not prepare. Bind by
// position, run, read, then finish() it: the batch hands it out again.
std::optional<QSqlQuery> ComandoPreparado(const QSqlDatabase& banco, const QString& sql, QSqlError* erro = nullptr);

// A table of the schema as the batch has read it: its name as the schema
// spells it, its columns, and the quoted names of the columns the writer
// was given so far, by the name as given.
struct EsquemaTabela {
    QString nome;
    QSqlRecord colunas;
    QHash<QString, QString> citadas;
};
// Nothing outside a batch or before the table was kept.
std::optional<EsquemaTabela> EsquemaDoLote(const QSqlDatabase& banco, const QString& tabela);
void GuardaEsquemaNoLote(const QSqlDatabase& banco, const QString& tabela, const EsquemaTabela& esquema);
