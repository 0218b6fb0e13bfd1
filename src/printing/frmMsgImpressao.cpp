#include "frmMsgImpressao.h"

frmMsgImpressao::frmMsgImpressao(const ContextoJanela& contexto)
    : JanelaImpressao(contexto, QStringLiteral("Impressão da declaração"), QStringLiteral("cmdCancela"))
{
}
