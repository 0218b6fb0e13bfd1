#pragma once
// The command "Migrar" of the Ferramentas menu.
class RegistroComandos;

void RegistraMigracao(RegistroComandos& comandos);
