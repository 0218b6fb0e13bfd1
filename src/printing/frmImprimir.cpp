/*
 * Print window of the receipt, pendency and import-error reports; its caption comes from the
 * report type, and unknown types get the plain "Impressão".
 */
#include "frmImprimir.h"

namespace {

QString titulo(TipoImpressao tipo)
{
    switch (tipo) {
    case TipoImpressao::Recibo:
        return QStringLiteral("Impressão do Recibo");
    case TipoImpressao::Pendencias:
    case TipoImpressao::ErrosImportacao:
        return QStringLiteral("Impressão de Pendências");
    }
    return QStringLiteral("Impressão");
}

} // namespace

frmImprimir::frmImprimir(TipoImpressao tipo, const ContextoJanela& contexto)
    : JanelaImpressao(contexto, titulo(tipo), QStringLiteral("CmdCancela"))
{
}
