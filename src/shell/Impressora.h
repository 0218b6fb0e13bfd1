#pragma once
// The printer every printout draws on: the one chosen in "Configurar
// Impressão" (or the PDF file printer) for real, a recording one in tests.
class EscolhaArquivos;
class QPagedPaintDevice;
class QWidget;

class Impressora {
public:
    virtual ~Impressora() = default;
    // True when a document can be printed; the PDF file printer counts.
    virtual bool instalada() const = 0;
    // The printer-setup window; false when the user cancelled it.
    virtual bool configura(QWidget* pai) = 0;
    // Before each document: the PDF file printer asks where to write it.
    // False when the user cancelled the choice.
    virtual bool preparaDocumento(EscolhaArquivos& arquivos) = 0;
    // The device a printout paints its pages on.
    virtual QPagedPaintDevice& dispositivo() = 0;
    // Drops the document being printed, so no half printout comes out (nor
    // a PDF file).
    virtual void aborta() = 0;
};
