#pragma once
// Registers the debt, credit, balance and summary sheets by sheet number.
class RegistroFichas;

void RegistraDebitos(RegistroFichas& registro);
