/*
 * Registers the two delivery commands. "Gravar" runs the generation window modally; "GravarBarra"
 * calls GravaDeclaracaoAberta on that window without exec. Both handlers return false.
 */
#include "RegistroEntrega.h"

#include "RegistroFichas.h"
#include "frmGerar_Decla.h"

void RegistraEntrega(RegistroComandos& comandos)
{
    comandos.registra(QStringLiteral("Gravar"), [](const ContextoJanela& c) {
        frmGerar_Decla janela(c);
        janela.exec();
        return false;
    });
    comandos.registra(QStringLiteral("GravarBarra"), [](const ContextoJanela& c) {
        frmGerar_Decla janela(c);
        janela.GravaDeclaracaoAberta();
        return false;
    });
}
