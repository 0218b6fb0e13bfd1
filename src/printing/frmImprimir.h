#pragma once
// The print window of the pendency list, the receipt and the import error
// list: its caption names the report, which the caller passes to Imprime.
#include "JanelaImpressao.h"
#include "Primitivas.h"

class frmImprimir : public JanelaImpressao {
    Q_OBJECT
public:
    frmImprimir(TipoImpressao tipo, const ContextoJanela& contexto);
};
