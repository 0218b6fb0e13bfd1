#pragma once
// Registers the debt, credit, balance and summary sheets by sheet number, and
// the revenue-code table maintenance command.
class RegistroComandos;
class RegistroFichas;

void RegistraDebitos(RegistroComandos& comandos, RegistroFichas& registro);
