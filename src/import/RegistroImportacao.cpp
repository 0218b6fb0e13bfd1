#include "RegistroImportacao.h"

#include "RegistroFichas.h"
#include "frmImportar.h"

void RegistraImportacao(RegistroComandos& comandos)
{
    // The main window closed the declaration before; the import leaves none open.
    comandos.registra(QStringLiteral("Importar"), [](const ContextoJanela& c) {
        frmImportar janela(c);
        janela.exec();
        return false;
    });
}
