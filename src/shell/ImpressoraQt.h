#pragma once
// The system's printer, with the PDF file printer when none is installed.
#include "Impressora.h"

#include <QPrinter>

class ImpressoraQt final : public Impressora {
public:
    ImpressoraQt();
    bool instalada() const override;
    bool configura(QWidget* pai) override;
    bool preparaDocumento(EscolhaArquivos& arquivos) override;
    QPagedPaintDevice& dispositivo() override { return m_impressora; }
    void aborta() override;

private:
    QPrinter m_impressora;
};
