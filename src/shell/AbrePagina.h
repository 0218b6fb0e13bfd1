#pragma once
// Hands a web address to the system's default program.
class QString;

void AbrePagina(const QString& endereco);
