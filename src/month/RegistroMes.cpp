/*
 * Registers two dialog commands whose results go back to the main window: "Nova" returns the
 * created declaration, and "Situacao" the declaration opened from the overview.
 */
#include "RegistroMes.h"

#include "CopiaDebitosNova.h"
#include "EstadoPrograma.h"
#include "RegistroFichas.h"
#include "frmNova.h"
#include "frmSituacao.h"

void RegistraMes(RegistroComandos& comandos)
{
    comandos.registra(QStringLiteral("Nova"), [](const ContextoJanela& c) {
        // debitos outlives janela.exec(), so the pointer frmNova receives stays valid throughout
        // the dialog.
        CopiaDebitosNova debitos(c.estado.BancoDados, c.mensagens, c.pai);
        frmNova janela(c.estado, c.mensagens, c.pai, &debitos);
        janela.exec();
        return janela.DeclaracaoCriada();
    });
    comandos.registra(QStringLiteral("Situacao"), [](const ContextoJanela& c) {
        frmSituacao janela(c.estado, c.mensagens, c.servicos, QDate::currentDate(), c.pai);
        janela.exec();
        return janela.DeclaracaoAberta();
    });
}
