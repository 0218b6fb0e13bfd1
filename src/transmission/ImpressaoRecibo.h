#pragma once
// The receipt printout of one written declaration, from the list of written
// declarations or from another place.
#include <QString>

struct ContextoJanela;

// Checks the delivery file and the receipt beside it (LerRecibo) and shows
// the message of the first check that fails; else prints the receipt, and
// the notification of a late delivery, behind the print window, or shows
// them in the print preview. True when the printout ran to its end.
bool ImprimeReciboArquivo(const ContextoJanela& contexto, const QString& caminhoDec, bool visualizar = false);
