#pragma once
// A long run of checks and writes on one connection (an import) in which no
// table is created or altered: while a LoteComandos lives, the statements
// run through ComandoPreparado are prepared once, and the row writer reads
// each table's schema once and prepares each insert once. One inside another
// adds nothing.
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

class LoteComandos {
public:
    explicit LoteComandos(const QSqlDatabase& banco);
    ~LoteComandos();
    LoteComandos(const LoteComandos&) = delete;
    LoteComandos& operator=(const LoteComandos&) = delete;

private:
    const QSqlDriver* m_driver = nullptr; // none when an outer one holds the connection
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

// An insert of the row writer: the columns it was given, in the map's order,
// whether it hands back the new key, and the values it last bound by name.
// Only the writer runs it, so a value bound for the previous row still is.
struct InsercaoPreparada {
    QStringList colunas;
    bool comChave = false;
    QSqlQuery q;
    QStringList marcas;
    QVariantList vinculados;

    InsercaoPreparada(QStringList colunas, bool comChave, QSqlQuery q, QStringList marcas, QVariantList vinculados)
        : colunas(std::move(colunas)), comChave(comChave), q(std::move(q)), marcas(std::move(marcas)),
          vinculados(std::move(vinculados))
    {
    }
    InsercaoPreparada(InsercaoPreparada&&) noexcept = default;
    InsercaoPreparada& operator=(InsercaoPreparada&&) noexcept = default;
};
// The batch's insert into the table (named as the caller names it) of the
// map's columns; nothing outside a batch or before it was kept. Valid until
// the next one is kept.
InsercaoPreparada* InsercaoDoLote(const QSqlDatabase& banco, const QString& tabela, const QVariantMap& valores,
                                  bool comChave);
// The kept insert, moved into the batch; nothing outside a batch (then
// insercao is left as it was).
InsercaoPreparada* GuardaInsercaoNoLote(const QSqlDatabase& banco, const QString& tabela,
                                        InsercaoPreparada&& insercao);
