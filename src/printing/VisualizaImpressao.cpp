/*
 * Shows a print preview by running the report on the QPrinter that the preview dialog hands out.
 * ImpressoraDaPrevia puts that QPrinter behind the Impressora interface, ImpressoraPintada draws
 * the report on it, and any error goes to TrataErroImpressao.
 */
#include "VisualizaImpressao.h"

#include "Impressora.h"
#include "ImpressoraPintada.h"
#include "Primitivas.h"
#include "RegistroFichas.h"
#include "Servicos.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// The printer the preview dialog paints on, seen through the printer seam.
class ImpressoraDaPrevia final : public Impressora {
public:
    explicit ImpressoraDaPrevia(QPrinter& impressora)
        : m_impressora(impressora)
    {
    }
    // The dialog's printer is already set up, so it counts as installed, opens no setup dialog and
    // needs no file choice.
    bool instalada() const override { return true; }
    bool configura(QWidget*) override { return false; }
    bool preparaDocumento(EscolhaArquivos&) override { return true; }
    QPagedPaintDevice& dispositivo() override { return m_impressora; }
    void aborta() override { m_impressora.abort(); }

private:
    QPrinter& m_impressora;
};

} // namespace

void VisualizaImpressao(const ContextoJanela& contexto, const Relatorio& relatorio)
{
    // The printer chosen in "Configurar Impressão", when it is one.
    auto* escolhida = dynamic_cast<QPrinter*>(&contexto.servicos.impressora.dispositivo());
    // Used when the chosen device is not a QPrinter. It is declared before the dialog so that it
    // outlives it.
    QPrinter propria(QPrinter::HighResolution);
    QPrintPreviewDialog previa(escolhida ? escolhida : &propria, contexto.pai);
    previa.setWindowTitle(QStringLiteral("Visualizar Impressão"));
    // The dialog may ask for the pages again, for example after a page-setup change, and each
    // request wraps the printer it passes in a new adapter.
    QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa, [&](QPrinter* impressora) {
        ImpressoraDaPrevia daPrevia(*impressora);
        ImpressoraPintada printer(daPrevia);
        relatorio(printer);
        if (const auto& erro = printer.erro())
            TrataErroImpressao(contexto.mensagens, *erro);
    });
    previa.exec();
}
