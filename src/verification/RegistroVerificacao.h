#pragma once
// The verification command for the main window.
class RegistroComandos;

// Command "Verificar": verifies the open declaration behind frmEscala and
// lists its pendencies; a row chosen in the list opens the sheet of its
// place. Run again while the declaration, the revenue codes and the list's
// rows are as they were, it shows the same list at the same row without
// verifying again.
void RegistraVerificacao(RegistroComandos& comandos);
