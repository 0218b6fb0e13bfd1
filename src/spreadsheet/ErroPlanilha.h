#pragma once
// A finding on a spreadsheet line: the line as a spreadsheet program numbers
// it (the header is line 1), the column by its header name, and the message.
#include "Aviso.h"

#include <QString>

struct ErroPlanilha {
    int linha = 0;  // 0: the file as a whole
    QString coluna; // the header name as written; empty for the whole line
    Aviso aviso;
};

// A finding whose text is not in the message catalogue.
inline Aviso AvisoLiteral(const QString& texto)
{
    return Aviso{{}, texto, Estilo::Critico, {}, {}};
}
