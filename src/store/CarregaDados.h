#pragma once
// The queries that lists and sheets are bound to, and the sums of a debt's credits.
#include "ConsultaSQL.h"
#include "Moeda.h"

#include <QSqlQueryModel>
#include <QStringList>
#include <optional>

// Rebinds a list or sheet model to the query and refreshes it.
bool Vincula(QSqlQueryModel& modelo, const QSqlDatabase& banco, const ConsultaSQL& consulta);

// Code tables with their orderings; filtro "NOVA" leaves out month '00' of
// CB_PAMES; for other tables filtro is program SQL appended to the query.
ConsultaSQL CarregaTabela(const QString& tabela, const QString& filtro = {});
ConsultaSQL CarregaCreditosDebito(const QString& tabela, qint64 idDebito);
ConsultaSQL CarregaTiposProcesso(const QString& tabela, int variante);
// Rows of the open declaration; for the credit-calculation tables only the
// months of the declaration's period (DDMM start and end).
ConsultaSQL CarregaDadosDeclaracao(const QString& tabela, qint64 idDeclaracao, const QString& periodoInicial = {},
                                   const QString& periodoFinal = {});

// Sum of the columns of one debt's rows, optionally of one In_tipo.
Moeda SomaCampos(const QSqlDatabase& banco, const QString& tabela, const QStringList& colunas, qint64 idDebito,
                 const std::optional<QString>& tipo = std::nullopt);
