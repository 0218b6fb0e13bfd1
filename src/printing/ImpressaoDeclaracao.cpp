/*
 * Wraps ImprimeDeclaracao as a report callback and hands it either to the printing window or to
 * the print preview. Both outputs are built by the same callback, so they draw the same pages.
 */
#include "ImpressaoDeclaracao.h"

#include "EstadoPrograma.h"
#include "Impressora.h"
#include "Mensagens.h"
#include "RegistroFichas.h"
#include "Servicos.h"
#include "VisualizaImpressao.h"
#include "frmMsgImpressao.h"

namespace {

Relatorio relatorio(const ContextoJanela& contexto, const SelecaoImpressao& selecao)
{
    // The context is captured by reference and must outlive the callback; the selection is copied
    // into it.
    return [&contexto, selecao](ObjetoImpressora& Printer) {
        ImprimeDeclaracao(Printer, contexto.estado.BancoDados, selecao);
    };
}

} // namespace

bool ImprimeDeclaracaoNaJanela(const ContextoJanela& contexto, const SelecaoImpressao& selecao)
{
    if (!contexto.servicos.impressora.instalada()) {
        contexto.mensagens.Mensagem(QStringLiteral("990401"), Estilo::Informacao);
        return false;
    }
    frmMsgImpressao janela(contexto);
    return janela.Imprime(relatorio(contexto, selecao));
}

void VisualizaDeclaracao(const ContextoJanela& contexto, const SelecaoImpressao& selecao)
{
    VisualizaImpressao(contexto, relatorio(contexto, selecao));
}
