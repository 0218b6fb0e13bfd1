#pragma once
// The verification command for the main window.
class RegistroComandos;
struct ContextoJanela;
struct LinhaPendencia;

// Command "Verificar": verifies the open declaration behind frmEscala and
// lists its pendencies; a row chosen in the list opens the sheet of its place.
void RegistraVerificacao(RegistroComandos& comandos);

// Opens the sheet of a pendency's place in the open declaration, as a row
// chosen in the list does; a place no longer there says so.
void AbreLugarPendencia(const ContextoJanela& contexto, const LinhaPendencia& linha);
