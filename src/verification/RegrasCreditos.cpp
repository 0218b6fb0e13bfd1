#include "RegrasCreditos.h"

#include "ExecucaoVerificacao.h"

#include <QSqlRecord>

void VerificaPagamentos(ExecucaoVerificacao&, const QSqlRecord&) {}
void VerificaCompensacoes(ExecucaoVerificacao&, const QSqlRecord&) {}
void VerificaDeducoes(ExecucaoVerificacao&, const QSqlRecord&) {}
void VerificaSuspensoes(ExecucaoVerificacao&, const QSqlRecord&) {}
void VerificaParcelamento(ExecucaoVerificacao&, const QSqlRecord&) {}
void VerificaQuotas(ExecucaoVerificacao&, const QSqlRecord&) {}
