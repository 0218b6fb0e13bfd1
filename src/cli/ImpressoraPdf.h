#pragma once
// The printer of the tool: every printout goes into one PDF file, written
// beside the target and moved over it only once the document is whole.
#include "Impressora.h"

#include <QPdfWriter>
#include <QSaveFile>
#include <memory>

class ImpressoraPdf final : public Impressora {
public:
    explicit ImpressoraPdf(const QString& arquivo);

    bool instalada() const override { return true; }
    bool configura(QWidget*) override { return true; }
    bool preparaDocumento(EscolhaArquivos&) override { return true; }
    QPagedPaintDevice& dispositivo() override;
    void aborta() override;

    // Ends the writer and keeps the file; the system's text on failure.
    QString conclui();

private:
    QSaveFile m_arquivo;
    std::unique_ptr<QPdfWriter> m_escritor;
};
