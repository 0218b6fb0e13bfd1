/*
 * Overwrites one progress line per item on a terminal stream and erases it when destroyed; with a
 * null or non-terminal stream, or a total of zero or less, it writes nothing.
 */
#include "AvancoItens.h"

#include <unistd.h>

AvancoItens::AvancoItens(int total, std::FILE* destino)
    : m_total(total)
    , m_destino(destino && isatty(fileno(destino)) ? destino : nullptr)
{
}

AvancoItens::~AvancoItens()
{
    if (m_destino && m_total > 0)
        std::fprintf(m_destino, "\r%*s\r", 40, "");
}

void AvancoItens::item(int n)
{
    if (!m_destino || m_total <= 0)
        return;
    // The percentage counts the items finished before n: item 3 of 4 shows 50%.
    std::fprintf(m_destino, "\ritem %d de %d (%d%%)", n, m_total, (n - 1) * 100 / m_total);
    std::fflush(m_destino);
}
