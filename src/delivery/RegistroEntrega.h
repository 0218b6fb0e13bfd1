#pragma once
// The delivery commands for the main window.
class RegistroComandos;

// "Gravar" (the menu: the user chooses the declarations) and "GravarBarra"
// (toolbar button 6: the open declaration, without the choice).
void RegistraEntrega(RegistroComandos& comandos);
