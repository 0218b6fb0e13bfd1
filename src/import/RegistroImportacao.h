#pragma once
// The import command for the main window.
class RegistroComandos;

// Command "Importar": the import window, whose errors list afterwards.
void RegistraImportacao(RegistroComandos& comandos);
