#pragma once
// Every sheet and command window of the program, registered once for the
// program and for the tests that walk them all.
class RegistroComandos;
class RegistroFichas;

void RegistraJanelas(RegistroComandos& comandos, RegistroFichas& fichas);
