#pragma once
// The backup and restore commands of the main window.
class RegistroComandos;

void RegistraCopia(RegistroComandos& comandos);
