/*
 * Registers the backup and restore commands, each running its window modally; backup reports
 * false, restore whether any file was restored.
 */
#include "RegistroCopia.h"

#include "RegistroFichas.h"
#include "frmUtil_Backup.h"
#include "frmUtil_Restaurar.h"

void RegistraCopia(RegistroComandos& comandos)
{
    comandos.registra(QStringLiteral("GravarCopia"), [](const ContextoJanela& c) {
        frmUtil_Backup janela(c);
        janela.exec();
        return false;
    });
    // A restore that replaced the open declaration has closed it.
    comandos.registra(QStringLiteral("RestaurarCopia"), [](const ContextoJanela& c) {
        frmUtil_Restaurar janela(c);
        janela.exec();
        return janela.restauradas() > 0;
    });
}
