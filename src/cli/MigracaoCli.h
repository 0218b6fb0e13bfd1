#pragma once
// tavo migrar: the declarations from the program folder's database file to
// a server database, or back.
#include <QTextStream>

class ProgramaCli;
struct ChamadaCli;

int MigraCli(ProgramaCli& programa, const ChamadaCli& chamada, QTextStream& saida, QTextStream& erros);
