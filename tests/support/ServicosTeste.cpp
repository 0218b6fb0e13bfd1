#include "ServicosTeste.h"

QPagedPaintDevice& ImpressoraTeste::dispositivo()
{
    if (!m_escritor) {
        m_saida.open(QIODevice::WriteOnly);
        m_escritor = std::make_unique<QPdfWriter>(&m_saida);
    }
    return *m_escritor;
}
