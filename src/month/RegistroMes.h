#pragma once
// The accountant's month, for the main window.
class RegistroComandos;

// Command "Nova" again, now offering the month debts when the company's data
// are copied (registered after the declaration's own); "Situacao", the
// month overview.
void RegistraMes(RegistroComandos& comandos);
