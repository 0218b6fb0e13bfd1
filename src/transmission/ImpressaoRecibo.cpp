/*
 * Prints the receipt of one delivery file. LerRecibo reads and checks the file and its receipt,
 * and RelatorioRecibo lays out the pages. The pages then go to the preview, or to the print window
 * when a printer is installed.
 */
#include "ImpressaoRecibo.h"

#include "EstadoPrograma.h"
#include "ImprimeRecibo.h"
#include "Impressora.h"
#include "LerRecibo.h"
#include "Mensagens.h"
#include "RegistroFichas.h"
#include "Servicos.h"
#include "VisualizaImpressao.h"
#include "frmImprimir.h"

#include <QFileInfo>

bool ImprimeReciboArquivo(const ContextoJanela& contexto, const QString& caminhoDec, bool visualizar)
{
    // LerRecibo is given the folder holding the delivery file, not the file itself.
    const ResultadoLerRecibo lido = LerRecibo(QFileInfo(caminhoDec).absolutePath());
    if (!lido.valores) {
        // The title object lives across the message call, so the message shows under that title.
        const TituloMensagens titulo(contexto.mensagens, QStringLiteral("Imprimir Recibo"));
        contexto.mensagens.Mensagem(lido.mensagem, Estilo::Critico, lido.argumentos);
        return false;
    }
    const Relatorio relatorio = RelatorioRecibo(*lido.valores, contexto.estado.BancoDados, contexto.mensagens);
    // The preview needs no installed printer; only printing checks for one.
    if (visualizar) {
        VisualizaImpressao(contexto, relatorio);
        return true;
    }
    if (!contexto.servicos.impressora.instalada()) {
        contexto.mensagens.Mensagem(QStringLiteral("990401"), Estilo::Critico);
        return false;
    }
    frmImprimir janela(TipoImpressao::Recibo, contexto);
    return janela.Imprime(relatorio);
}
