#pragma once
// Rules across the month's debts, and the duplicate rules of groups 01/05.
#include <QString>

class ExecucaoVerificacao;

void VerificaCruzamentos(ExecucaoVerificacao& execucao);
// grupo "01" or "05"; tipo "1" or "2".
void VerificaDuplicidades(ExecucaoVerificacao& execucao, const QString& grupo, const QString& tipo);
