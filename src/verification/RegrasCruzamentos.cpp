#include "RegrasCruzamentos.h"

#include "ExecucaoVerificacao.h"

void VerificaCruzamentos(ExecucaoVerificacao&) {}
void VerificaDuplicidades(ExecucaoVerificacao&, const QString&, const QString&) {}
