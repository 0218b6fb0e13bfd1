#pragma once
// The spreadsheet import command of the main window.
class RegistroComandos;

void RegistraPlanilha(RegistroComandos& comandos);
