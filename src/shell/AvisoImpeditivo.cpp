#include "AvisoImpeditivo.h"

namespace {
constexpr int ContextoTrimestreAnterior = 1005;
constexpr int ContextoDebitos = 1004;
}

AvisoImpeditivo AvisoDoTipo(int tipo, bool saldoEmQuotas, bool nivelDebito)
{
    switch (tipo) {
    case 1:
        return {QStringLiteral("001530"),
                saldoEmQuotas && nivelDebito ? ContextoTrimestreAnterior : ContextoImpeditivaProprio, true};
    case 2:
        return {QStringLiteral("002010"), ContextoTrimestreAnterior, false};
    case 3:
        return {QStringLiteral("002005"), ContextoDebitos, false};
    case 5:
        return {{}, ContextoDebitos, false,
                QStringLiteral("Não há débito informado neste tributo. Inclua o débito na ficha do tributo para "
                               "informar seu valor e seus créditos.")};
    case 6:
        return {{}, ContextoTrimestreAnterior, false,
                QStringLiteral("Não há quota informada para este débito. Inclua a quota na ficha Quotas para "
                               "informar seus créditos.")};
    default:
        return {QStringLiteral("001810"), ContextoImpeditivaProprio, false};
    }
}
