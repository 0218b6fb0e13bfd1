#pragma once
// The families of the credits linked to one debt, and of a previous-quarter
// debt's quotas. The debt loop sets folder, sheet and the debt's place first.
class ExecucaoVerificacao;
class QSqlRecord;

void VerificaPagamentos(ExecucaoVerificacao& execucao, const QSqlRecord& debito);
void VerificaCompensacoes(ExecucaoVerificacao& execucao, const QSqlRecord& debito);
// A warning for a debt with "Outras Compensações", which the delivery file does not carry.
void VerificaOutrasCompensacoes(ExecucaoVerificacao& execucao, const QSqlRecord& debito);
void VerificaDeducoes(ExecucaoVerificacao& execucao, const QSqlRecord& debito);
void VerificaSuspensoes(ExecucaoVerificacao& execucao, const QSqlRecord& debito);
void VerificaParcelamento(ExecucaoVerificacao& execucao, const QSqlRecord& debito);
// Walks the debt's quotas with their payments, compensations and balance.
void VerificaQuotas(ExecucaoVerificacao& execucao, const QSqlRecord& debito);
