#include "RegrasDeclaracao.h"

#include "ExecucaoVerificacao.h"

void VerificaIdentificacao(ExecucaoVerificacao&) {}
void VerificaDadosCadastrais(ExecucaoVerificacao&) {}
void VerificaDadosIniciais(ExecucaoVerificacao&) {}
void VerificaRepresentante(ExecucaoVerificacao&) {}
