#pragma once
// The families of one quota of a previous-quarter debt. The quota walk sets
// the sheet and the quota's place before each.
class ExecucaoVerificacao;
class QSqlRecord;

void VerificaPagamentosQuota(ExecucaoVerificacao& execucao, const QSqlRecord& debito, const QSqlRecord& quota);
void VerificaCompensacoesQuota(ExecucaoVerificacao& execucao, const QSqlRecord& debito, const QSqlRecord& quota);
void VerificaOutrasCompensacoesQuota(ExecucaoVerificacao& execucao, const QSqlRecord& quota);
void VerificaSaldoQuota(ExecucaoVerificacao& execucao, const QSqlRecord& debito, const QSqlRecord& quota);
