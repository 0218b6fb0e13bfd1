/*
 * Binds the declaration command names to modal windows and the sheet codes to sheet factories.
 * Each command runs its window to the end and reports whether anything changed: a declaration was
 * created, one was opened, or at least one was deleted.
 */
#include "RegistroDeclaracao.h"

#include "RegistroFichas.h"
#include "frmAbrir_Decla.h"
#include "frmDadContr.h"
#include "frmDadPJ.h"
#include "frmDadRepre.h"
#include "frmExcluir_Decla.h"
#include "frmNova.h"

void RegistraDeclaracao(RegistroComandos& comandos, RegistroFichas& fichas)
{
    comandos.registra(QStringLiteral("Nova"), [](const ContextoJanela& c) {
        frmNova janela(c.estado, c.mensagens, c.pai);
        janela.exec();
        return janela.DeclaracaoCriada();
    });
    comandos.registra(QStringLiteral("Abrir"), [](const ContextoJanela& c) {
        frmAbrir_Decla janela(c.estado, c.mensagens, c.pai);
        janela.exec();
        return janela.DeclaracaoAberta();
    });
    comandos.registra(QStringLiteral("Excluir"), [](const ContextoJanela& c) {
        frmExcluir_Decla janela(c.estado, c.mensagens, c.pai);
        janela.exec();
        return janela.excluidas() > 0;
    });
    // Unlike the commands, the sheets are not run here; each factory gets the whole context and
    // returns a new heap object to the registry.
    fichas.registra(QStringLiteral("0"), [](const ContextoJanela& c) { return new frmDadContr(c); });
    fichas.registra(QStringLiteral("1"), [](const ContextoJanela& c) { return new frmDadPJ(c); });
    fichas.registra(QStringLiteral("2"), [](const ContextoJanela& c) { return new frmDadRepre(c); });
}
