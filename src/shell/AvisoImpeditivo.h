#pragma once
// What the blocking notice window shows for each of its kinds.
#include "ContextosAjuda.h"

#include <QString>

struct AvisoImpeditivo {
    QString codigo;       // message shown
    int contextoAjuda;
    bool comMesPrazo;     // #1 is the month by which the quarter's quotas are due
    QString texto = {};   // shown instead of a message when codigo is empty
};

// The window's own help context, used where no folder's applies.
inline constexpr int ContextoImpeditivaProprio = ContextoAjuda::FichaIndisponivel;

// tipo 1 to 6 (5: the group has no debt for the sheet to work on; 6: the
// debt has no current quota); saldoEmQuotas and nivelDebito describe the
// current debt and the tree level for kind 1.
AvisoImpeditivo AvisoDoTipo(int tipo, bool saldoEmQuotas, bool nivelDebito);
