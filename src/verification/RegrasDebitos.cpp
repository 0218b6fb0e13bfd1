#include "RegrasDebitos.h"

#include "ExecucaoVerificacao.h"

void VerificaDebitos(ExecucaoVerificacao&, const QString&) {}
