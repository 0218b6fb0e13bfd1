#pragma once
// The commands on written declarations for the main window.
class RegistroComandos;

// "Transmitir" (menu "Transmitir Via Internet", toolbar button 10) and
// "ImprimirRecibo" (menu "Imprimir" / "Recibo").
void RegistraTransmissao(RegistroComandos& comandos);
