#include "RegistroImpressao.h"

#include "EstadoPrograma.h"
#include "Impressora.h"
#include "ImpressoraPintada.h"
#include "Mensagens.h"
#include "RegistroFichas.h"
#include "Servicos.h"
#include "TabelaCodigos.h"

#include <QDate>

void RegistraImpressao(RegistroComandos& comandos)
{
    // No progress window and no Cancel: the table prints to its end.
    comandos.registra(QStringLiteral("ImprimirTabela"), [](const ContextoJanela& c) {
        Impressora& impressora = c.servicos.impressora;
        if (!impressora.instalada()) {
            c.mensagens.Mensagem(QStringLiteral("990401"), Estilo::Critico);
            return false;
        }
        if (impressora.preparaDocumento(c.servicos.arquivos)) {
            ImpressoraPintada printer(impressora);
            ImprimeTabelaCodigos(c.estado.BancoDados, printer, c.mensagens, QDate::currentDate());
        }
        return false;
    });
}
