/*
 * Collects printouts into one PDF through a QSaveFile. The writer is created at the first request
 * for a paint device, and conclui or aborta ends it.
 */
#include "ImpressoraPdf.h"

ImpressoraPdf::ImpressoraPdf(const QString& arquivo)
    : m_arquivo(arquivo)
{
}

QPagedPaintDevice& ImpressoraPdf::dispositivo()
{
    // Only the first call opens the file and creates the writer; later calls reuse them.
    if (!m_escritor) {
        m_arquivo.open(QIODevice::WriteOnly);
        m_escritor = std::make_unique<QPdfWriter>(&m_arquivo);
    }
    return *m_escritor;
}

void ImpressoraPdf::aborta()
{
    m_escritor.reset();
    m_arquivo.cancelWriting();
}

QString ImpressoraPdf::conclui()
{
    // The writer flushes the document's tail when it goes.
    m_escritor.reset();
    if (!m_arquivo.isOpen() || !m_arquivo.commit())
        return m_arquivo.errorString();
    return {};
}
