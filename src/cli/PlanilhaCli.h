#pragma once
// The import of debt and DARF payment spreadsheets without a window: each
// file all or nothing, in the order given, so a payments file finds the
// debts of a debts file named before it.
#include "ChamadaCli.h"

#include <QTextStream>

class ProgramaCli;

// Prints each file's outcome, and for a refused file its findings as
// "linha;coluna;mensagem" lines; the exit code.
int ImportarPlanilha(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida);
