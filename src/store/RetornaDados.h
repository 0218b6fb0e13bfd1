#pragma once
// Single-value lookups, all returning text; empty when no row matches.
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// The column of the first row of tabela satisfying condicao ('?' marks bound
// to valores), trimmed. Table, condition and column are program texts.
QString RetornaCampo(const QSqlDatabase& banco, const QString& tabela, const QString& condicao,
                     const QVariantList& valores, const QString& coluna);
// The same, untrimmed.
QString RetornaValor(const QSqlDatabase& banco, const QString& tabela, const QString& condicao,
                     const QVariantList& valores, const QString& coluna);

// qual 1: the text on screens; 2: the text for generated files.
QString RetornaSituacao(const QSqlDatabase& banco, const QString& codigo, int qual);
// qual 1: "Original"/"Retificadora"; 2: "ORIGI"/"RETIF"; 3: "0"/"1".
QString RetornaTipoDeclaracao(bool retificadora, int qual);
QString RetornaQualificacao(const QSqlDatabase& banco, const QString& codigo);
// modo 1: short name by number or long name; 2: number by short or long name;
// 3: long name by short name or number; 4: "short - long" by number (short alone for '10').
QString RetornaGrupo(const QSqlDatabase& banco, int modo, const QString& grupo, const QString& nomeCurto,
                     const QString& nomeLongo);
// By month code ("01".."12") or month name.
QString RetornaTrimestre(const QSqlDatabase& banco, const QString& mes);
QString RetornaPeriodicidade(const QSqlDatabase& banco, const QString& codigoReceita);
QString RetornaFormaTributacao(const QSqlDatabase& banco, const QString& codigo);
QString RetornaOrigemCredito(const QSqlDatabase& banco, const QString& codigo);
QString RetornaPasta(const QSqlDatabase& banco, const QString& codigo);
QString RetornaFicha(const QSqlDatabase& banco, const QString& codigo);
QString RetornaPrimeiraQuota(const QSqlDatabase& banco, qint64 idDebito);
// By the day at the start of a DDMM... date.
QString RetornaDecendio(const QString& data);
QString RetornaQuinzena(const QString& data);
// The month by which the quarter of the declaration's month (AAAAMM) is due.
QString RetornaMesPrazo(const QSqlDatabase& banco, const QString& mofg);
