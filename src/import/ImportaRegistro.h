#pragma once
// Storing the company, representative and sheet records of an import: the
// layout-driven field mover, the target rows and the totals after the run.
#include "Importacao.h"

#include <QHash>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <QVector>

// A column of a target table as the schema declares it.
struct ColunaDestino {
    enum class Tipo { Texto, Moeda, Logico, Inteiro };
    QString nome;
    Tipo tipo = Tipo::Texto;
    QVariant padrao;         // the declared default; NULL without one
    bool automatica = false; // INTEGER PRIMARY KEY: the engine numbers it
};

// The row being filled: one value per column, defaults to begin with.
struct LinhaDestino {
    const QVector<ColunaDestino>* colunas = nullptr;
    QVector<QVariant> valores;
    // The columns by their names as declared; may be left out.
    const QHash<QString, int>* indice = nullptr;
};

// Moves the record's fields Nu_Pri_Cpo_Layout .. Nu_Ult_Cpo_Layout - 2 into
// the row's columns from Nu_Pri_Cpo_Tabela, checking every field even after
// one failed (each failure is an ERRO row). False, with ContinuaLeitura
// cleared, when a field failed.
bool Importa_Registro(Importacao& imp, const FichaLayout& ficha, const QString& registro, LinhaDestino& linha);

// In_Debito_SCP of the revenue code, as text; empty for an unknown code.
QString ObtemDebitoSCP(const EstadoImportacao& e, const QString& receita);

// R02 and R03 edit the new declaration's rows.
void ImportaDeclaracao(Importacao& imp, const QString& registro);
// Writes the rows the run still holds back in batches; false when the
// engine refused them and the user gave up.
bool GravaLotesImportacao(Importacao& imp);
// The debt, credit and quota records.
void ImportaFicha(Importacao& imp, const QString& registro);

// Every debt and quota total of the declaration from its credit rows, with
// one grouped statement per total.
QSqlError AtualizaTotaisDebitos(const QSqlDatabase& banco, qint64 idDeclaracao);
QSqlError AtualizaTotaisQuotas(const QSqlDatabase& banco, qint64 idDeclaracao);
