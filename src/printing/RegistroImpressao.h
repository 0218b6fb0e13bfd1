#pragma once
// Registers the print commands of the main window: the declaration (from
// the menu and from toolbar button 8) and the revenue-code table.
class RegistroComandos;

void RegistraImpressao(RegistroComandos& comandos);
