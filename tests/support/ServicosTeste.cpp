/*
 * Each new document drops the previous writer and empties the buffer. The PDF writer is created
 * only when a paint device is first requested.
 */
#include "ServicosTeste.h"

bool ImpressoraTeste::preparaDocumento(EscolhaArquivos&)
{
    ++documentos;
    m_escritor.reset();
    m_saida.close();
    m_saida.setData(QByteArray());
    return true;
}

QPagedPaintDevice& ImpressoraTeste::dispositivo()
{
    if (!m_escritor) {
        m_saida.open(QIODevice::WriteOnly);
        m_escritor = std::make_unique<QPdfWriter>(&m_saida);
    }
    return *m_escritor;
}
