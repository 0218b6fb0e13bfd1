#pragma once
// The debt loop of one kind ("1" month, "2" previous quarter) with each
// debt's own rules, its balances and, through RegrasCreditos.h, its credits.
#include <QString>

class ExecucaoVerificacao;

void VerificaDebitos(ExecucaoVerificacao& execucao, const QString& tipo);
