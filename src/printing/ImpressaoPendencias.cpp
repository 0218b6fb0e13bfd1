/*
 * Wraps ImprimePendencias as a report callback for the printing window or the print preview, which
 * then draw the same list.
 */
#include "ImpressaoPendencias.h"

#include "Impressora.h"
#include "Mensagens.h"
#include "RelatorioPendencias.h"
#include "Servicos.h"
#include "VisualizaImpressao.h"
#include "frmImprimir.h"

namespace {

Relatorio relatorio(const ContextoJanela& contexto)
{
    // The context is captured by reference, so it must outlive the callback that the window or the
    // preview runs.
    return [&contexto](ObjetoImpressora& Printer) { ImprimePendencias(Printer, contexto.estado, contexto.mensagens); };
}

} // namespace

void ImprimeListaPendencias(const ContextoJanela& contexto)
{
    if (!contexto.servicos.impressora.instalada()) {
        contexto.mensagens.MensagemLiteral(QStringLiteral("Não há impressora instalada."), Estilo::Ok);
        return;
    }
    frmImprimir janela(TipoImpressao::Pendencias, contexto);
    janela.Imprime(relatorio(contexto));
}

void VisualizaListaPendencias(const ContextoJanela& contexto)
{
    VisualizaImpressao(contexto, relatorio(contexto));
}
