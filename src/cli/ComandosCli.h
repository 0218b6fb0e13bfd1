#pragma once
// The sub-commands over an open program folder: each selected declaration
// is one item, run in its own transaction; the result is the exit code.
#include "ChamadaCli.h"

#include <QTextStream>

class ProgramaCli;

int ExecutaComando(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida, QTextStream& erros);
