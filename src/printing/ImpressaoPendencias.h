#pragma once
// The pendency list's printout from its window: on the printer behind
// "Imprimindo...", or in the print preview.
struct ContextoJanela;

// Without a printer it says so and prints nothing.
void ImprimeListaPendencias(const ContextoJanela& contexto);
void VisualizaListaPendencias(const ContextoJanela& contexto);
