#pragma once
// From a row of the pendency list to its place: the sheet of the debt,
// quota and credit row that raised it, opened through the navigation tree.
struct ContextoJanela;
struct LinhaPendencia;

// Opens the sheet of the row's place in the open declaration and shows the
// row that raised it; the debt and quota it names become current only when
// the sheet opens. False when it did not open: a place no longer there says
// so, a blocking window shown instead says why.
bool AbreLugarPendencia(const ContextoJanela& contexto, const LinhaPendencia& linha);
