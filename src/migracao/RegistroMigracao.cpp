/*
 * Registers "Migrar", which runs frmMigracao modally and returns whether a migration was done.
 */
#include "RegistroMigracao.h"

#include "RegistroFichas.h"
#include "frmMigracao.h"

void RegistraMigracao(RegistroComandos& comandos)
{
    comandos.registra(QStringLiteral("Migrar"), [](const ContextoJanela& c) {
        frmMigracao janela(c.estado, c.mensagens, c.pai);
        janela.exec();
        return janela.migrou();
    });
}
