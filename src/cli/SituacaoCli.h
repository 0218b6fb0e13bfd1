#pragma once
// The month overview from the command line, in text, CSV or JSON lines.
#include "ChamadaCli.h"

#include <QTextStream>

struct EstadoPrograma;

// Saida::Sucesso once the rows are written; Saida::FalhaItem when the
// database could not be read or a verification failed.
int SituacaoCli(const EstadoPrograma& estado, const ChamadaCli& chamada, QTextStream& saida, QTextStream& erros);
