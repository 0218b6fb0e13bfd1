/*
 * Both entry points build the same report callback, which draws the error rows from the context's
 * database through ImprimeErrosImportacao; printing first requires an installed printer, while the
 * preview passes the callback straight to VisualizaImpressao.
 */
#include "ImpressaoErrosImportacao.h"

#include "EstadoPrograma.h"
#include "ImprimeErrosImportacao.h"
#include "Impressora.h"
#include "Mensagens.h"
#include "Servicos.h"
#include "VisualizaImpressao.h"
#include "frmImprimir.h"

namespace {

Relatorio relatorio(const ContextoJanela& contexto, const CabecalhoErrosLista& dados)
{
    // The context is captured by reference and the header data by copy, so the context must
    // outlive every call of the report.
    return [&contexto, dados](ObjetoImpressora& Printer) {
        ImprimeErrosImportacao(Printer, contexto.estado.BancoDados, dados, contexto.mensagens);
    };
}

} // namespace

void ImprimeListaErrosImportacao(const ContextoJanela& contexto, const CabecalhoErrosLista& dados)
{
    if (!contexto.servicos.impressora.instalada()) {
        contexto.mensagens.Mensagem(QStringLiteral("990401"), Estilo::Critico);
        return;
    }
    frmImprimir janela(TipoImpressao::ErrosImportacao, contexto);
    janela.Imprime(relatorio(contexto, dados));
}

void VisualizaListaErrosImportacao(const ContextoJanela& contexto, const CabecalhoErrosLista& dados)
{
    VisualizaImpressao(contexto, relatorio(contexto, dados));
}
