#pragma once
// The queries that lists and sheets are bound to, and the sums of a debt's credits.
#include "ConsultaSQL.h"
#include "Moeda.h"

#include <QSqlQueryModel>
#include <QStringList>
#include <optional>

// Rebinds a list or sheet model to the query and refreshes it, every row read.
bool Vincula(QSqlQueryModel& modelo, const QSqlDatabase& banco, const ConsultaSQL& consulta);
// The same for the large grids: the first block of rows now, the rest as the
// view scrolls to them (canFetchMore/fetchMore) or a helper below asks.
bool VinculaSobDemanda(QSqlQueryModel& modelo, const QSqlDatabase& banco, const ConsultaSQL& consulta);
// Reads rows until linha is in the model or none is left; the rows it holds then.
int LeAteLinha(QSqlQueryModel& modelo, int linha);
// The index of the last row, every row read; -1 when there is none.
int UltimaLinha(QSqlQueryModel& modelo);
// The first row whose column holds valor, reading rows only as far as it; -1 when none.
int LinhaDoValor(QSqlQueryModel& modelo, const QString& coluna, qint64 valor);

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
