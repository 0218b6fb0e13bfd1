#pragma once
// What the blocking notice window shows for each of its kinds.
#include <QString>

struct AvisoImpeditivo {
    QString codigo;       // message shown
    int contextoAjuda;
    bool comMesPrazo;     // #1 is the month by which the quarter's quotas are due
};

// The window's own help context, used where no folder's applies.
inline constexpr int ContextoImpeditivaProprio = 1004;

// tipo 1 to 4; saldoEmQuotas and nivelDebito describe the current debt and
// the tree level for kind 1.
AvisoImpeditivo AvisoDoTipo(int tipo, bool saldoEmQuotas, bool nivelDebito);
