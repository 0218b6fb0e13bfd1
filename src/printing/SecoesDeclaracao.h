#pragma once
// The two data pages that open each declaration of a printout: initial and
// head-office data on page 1, representative and person responsible on page 2.
#include "DocumentoDeclaracao.h"

// Page 1 from its header: the initial data, each conditional line by its rule.
void ImprimeDadosIniciais(DocumentoDeclaracao& doc);
// The head-office data; ends page 1.
void ImprimeDadosCadastrais(DocumentoDeclaracao& doc);
// Page 2 from its header: the representative.
void ImprimeRepresentante(DocumentoDeclaracao& doc);
void ImprimeResponsavel(DocumentoDeclaracao& doc);
