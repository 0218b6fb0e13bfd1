#pragma once
// Progress of a delivery file being written. The fixed steps are always
// reported; between them the value is passed on at most every 50 ms, so a
// long walk repaints its bar without paying for it on every row.
#include "Progresso.h"

#include <QElapsedTimer>

class AvancoGravacao {
public:
    explicit AvancoGravacao(Progresso& progresso);

    void passo(double percentual);
    void segue(double percentual);

private:
    Progresso& m_progresso;
    QElapsedTimer m_desde;
};
