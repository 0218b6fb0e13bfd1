#include "RegistroPlanilha.h"

#include "RegistroFichas.h"
#include "frmImportarPlanilha.h"

void RegistraPlanilha(RegistroComandos& comandos)
{
    // The open declaration stays open; its sheets read the stored debts again.
    comandos.registra(QStringLiteral("ImportarPlanilha"), [](const ContextoJanela& c) {
        frmImportarPlanilha janela(c);
        janela.exec();
        return false;
    });
}
