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
    linha = m_dispositivo.readLine(m_maximoLinha + 2);
    if (linha.isEmpty())
        return false;
    if (!linha.endsWith('\n') && !m_dispositivo.atEnd()) {
        m_linhaLonga = true;
        linha.clear();
        return false;
    }
    if (linha.endsWith("\r\n"))
        linha.chop(2);
    return true;
}
