#pragma once
// The declaration-level families: identification, company data, initial
// data, representative and accountant.
class ExecucaoVerificacao;

void VerificaIdentificacao(ExecucaoVerificacao& execucao);
void VerificaDadosCadastrais(ExecucaoVerificacao& execucao);
void VerificaDadosIniciais(ExecucaoVerificacao& execucao);
void VerificaRepresentante(ExecucaoVerificacao& execucao);
