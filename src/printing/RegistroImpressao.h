#pragma once
// Registers the print commands of the main window: the revenue-code table.
class RegistroComandos;

void RegistraImpressao(RegistroComandos& comandos);
