/*
 * Registers the two commands that work on written declarations, "Transmitir" and "ImprimirRecibo".
 * Both open frmImprimirRecibo in their own mode and share a single transmission library object.
 */
#include "RegistroTransmissao.h"

#include "BibliotecaTransmissao.h"
#include "IniTransmissao.h"
#include "RegistroFichas.h"
#include "Servicos.h"
#include "frmImprimirRecibo.h"
#include "frmRecNet.h"

#include <QFileInfo>
#include <memory>

void RegistraTransmissao(RegistroComandos& comandos)
{
    // One for the run: the library stays loaded between the files of a batch.
    auto biblioteca = std::make_shared<BibliotecaTransmissaoQt>();
    comandos.registra(QStringLiteral("Transmitir"), [biblioteca](const ContextoJanela& c) {
        // Without the transmission ini file, the user sees only frmRecNet.
        if (!QFileInfo::exists(ArquivoIniTransmissao())) {
            frmRecNet aviso(c.servicos.abrePagina, c.pai);
            aviso.exec();
            return false;
        }
        frmImprimirRecibo janela(c, *biblioteca, ModoListaGravadas::RecNet);
        janela.exec();
        return false;
    });
    comandos.registra(QStringLiteral("ImprimirRecibo"), [biblioteca](const ContextoJanela& c) {
        frmImprimirRecibo janela(c, *biblioteca, ModoListaGravadas::Recibo);
        janela.exec();
        return false;
    });
}
