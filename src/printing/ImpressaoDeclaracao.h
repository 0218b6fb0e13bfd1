#pragma once
// The declaration printout from the windows: on the printer behind
// "Imprimindo...", or in the print preview.
#include "ImprimeDeclaracao.h"

struct ContextoJanela;

// Without a printer it shows 990401 and prints nothing. True when the
// document was handed over whole.
bool ImprimeDeclaracaoNaJanela(const ContextoJanela& contexto, const SelecaoImpressao& selecao);
void VisualizaDeclaracao(const ContextoJanela& contexto, const SelecaoImpressao& selecao);
