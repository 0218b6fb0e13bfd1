/*
 * Maps each notice kind to its message code, help context and month flag. Kinds 5 and 6 show a
 * fixed text with no code, and any unlisted kind, 4 included, falls to 001810.
 */
#include "AvisoImpeditivo.h"

AvisoImpeditivo AvisoDoTipo(int tipo, bool saldoEmQuotas, bool nivelDebito)
{
    switch (tipo) {
    // Kind 1 alone fills the month; its help is the previous-quarter folder only when
    // saldoEmQuotas and nivelDebito both hold.
    case 1:
        return {QStringLiteral("001530"),
                saldoEmQuotas && nivelDebito ? ContextoAjuda::PastaTrimestreAnterior : ContextoImpeditivaProprio, true};
    case 2:
        return {QStringLiteral("002010"), ContextoAjuda::PastaTrimestreAnterior, false};
    case 3:
        return {QStringLiteral("002005"), ContextoAjuda::PastaDebitos, false};
    case 5:
        return {{}, ContextoAjuda::PastaDebitos, false,
                QStringLiteral("Não há débito informado neste tributo. Inclua o débito na ficha do tributo para "
                               "informar seu valor e seus créditos.")};
    case 6:
        return {{}, ContextoAjuda::PastaTrimestreAnterior, false,
                QStringLiteral("Não há quota informada para este débito. Inclua a quota na ficha Quotas para "
                               "informar seus créditos.")};
    default:
        return {QStringLiteral("001810"), ContextoImpeditivaProprio, false};
    }
}
