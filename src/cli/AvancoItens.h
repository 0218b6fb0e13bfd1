#pragma once
// The progress of a run over many items on standard error, only when that
// is a terminal: scripts and scheduled jobs get clean output.
#include <cstdio>

class AvancoItens {
public:
    AvancoItens(int total, std::FILE* destino = stderr);
    ~AvancoItens();
    AvancoItens(const AvancoItens&) = delete;
    AvancoItens& operator=(const AvancoItens&) = delete;

    // Item n (1-based) is starting.
    void item(int n);

private:
    int m_total;
    std::FILE* m_destino; // null when silent
};
