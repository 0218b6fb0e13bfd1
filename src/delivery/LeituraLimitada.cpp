#include "LeituraLimitada.h"

LeitorLinhas::LeitorLinhas(QIODevice& dispositivo, qint64 maximoLinha)
    : m_dispositivo(dispositivo)
    , m_maximoLinha(maximoLinha)
{
}

bool LeitorLinhas::proxima(QByteArray& linha)
{
    if (m_linhaLonga)
        return false;
    // Room for the longest line and its CR LF: anything longer stops here.
    // One buffer for all the lines: QIODevice::readLine(qint64) allocates
    // the whole bound for each line and shrinks it again.
    if (m_buffer.isEmpty())
        m_buffer.resize(m_maximoLinha + 2);
    const qint64 lidos = m_dispositivo.readLine(m_buffer.data(), m_buffer.size());
    if (lidos <= 0) {
        linha.clear();
        return false;
    }
    linha = QByteArray(m_buffer.constData(), lidos);
    if (!linha.endsWith('\n') && !m_dispositivo.atEnd()) {
        m_linhaLonga = true;
        linha.clear();
        return false;
    }
    if (linha.endsWith("\r\n"))
        linha.chop(2);
    return true;
}
