#pragma once
// Print preview: runs the same report on the preview's pages, from which the
// user may also print it.
#include "ObjetoImpressora.h"

struct ContextoJanela;

void VisualizaImpressao(const ContextoJanela& contexto, const Relatorio& relatorio);
