#pragma once
// The import error list's printout from its window: on the printer behind
// "Imprimindo...", or in the print preview.
struct CabecalhoErrosLista;
struct ContextoJanela;

// Without a printer it shows 990401 and prints nothing.
void ImprimeListaErrosImportacao(const ContextoJanela& contexto, const CabecalhoErrosLista& dados);
void VisualizaListaErrosImportacao(const ContextoJanela& contexto, const CabecalhoErrosLista& dados);
