#pragma once
// The commands and sheets of the declaration lifecycle, for the main window.
class RegistroComandos;
class RegistroFichas;

// Commands "Nova", "Abrir" and "Excluir"; sheets "0" (initial data), "1"
// (company) and "2" (representatives).
void RegistraDeclaracao(RegistroComandos& comandos, RegistroFichas& fichas);
