/*
 * Registers three print commands, and each command's lambda returns false. The declaration command
 * opens a selection dialog and prints only when the user confirms it. The current-declaration
 * command builds a selection that holds just the open declaration's id. The table command prepares
 * a document and gives a painting wrapper to the code-table printer, along with today's date.
 */
#include "RegistroImpressao.h"

#include "EstadoPrograma.h"
#include "ImpressaoDeclaracao.h"
#include "Impressora.h"
#include "ImpressoraPintada.h"
#include "Mensagens.h"
#include "RegistroFichas.h"
#include "Servicos.h"
#include "TabelaCodigos.h"
#include "frmImprimir_Decla.h"

#include <QDate>

void RegistraImpressao(RegistroComandos& comandos)
{
    // The main window saves and restores the open declaration around it.
    comandos.registra(QStringLiteral("ImprimirDeclaracao"), [](const ContextoJanela& c) {
        // Without an installed printer, the critical message is shown and the dialog never opens.
        if (!c.servicos.impressora.instalada()) {
            c.mensagens.Mensagem(QStringLiteral("990401"), Estilo::Critico);
            return false;
        }
        frmImprimir_Decla janela(c);
        janela.exec();
        if (janela.ImpressaoConfirmada())
            ImprimeDeclaracaoNaJanela(c, janela.selecao());
        return false;
    });
    // Toolbar button 8: the open declaration alone, whole.
    comandos.registra(QStringLiteral("ImprimirDeclaracaoCorrente"), [](const ContextoJanela& c) {
        SelecaoImpressao selecao;
        selecao.DeclaracoesImpressao = {c.estado.DeclaracaoAtual.IdDeclaracao};
        ImprimeDeclaracaoNaJanela(c, selecao);
        return false;
    });

    // No progress window and no Cancel: the table prints to its end.
    comandos.registra(QStringLiteral("ImprimirTabela"), [](const ContextoJanela& c) {
        Impressora& impressora = c.servicos.impressora;
        if (!impressora.instalada()) {
            c.mensagens.Mensagem(QStringLiteral("990401"), Estilo::Critico);
            return false;
        }
        // The table prints only when document preparation succeeds; otherwise the command ends
        // quietly.
        if (impressora.preparaDocumento(c.servicos.arquivos)) {
            ImpressoraPintada printer(impressora);
            ImprimeTabelaCodigos(c.estado.BancoDados, printer, c.mensagens, QDate::currentDate());
        }
        return false;
    });
}
