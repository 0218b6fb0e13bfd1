#pragma once
// The print window of the declaration printout.
#include "JanelaImpressao.h"

class frmMsgImpressao : public JanelaImpressao {
    Q_OBJECT
public:
    explicit frmMsgImpressao(const ContextoJanela& contexto);
};
