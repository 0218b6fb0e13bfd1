#pragma once
// The printout of the pendency list: the ERRO rows in the list's order under
// a header with the declaration and the last run's counts, each row whole on
// one page between lines 19 and 54.
#include <QString>

struct EstadoPrograma;
class Mensageiro;
class ObjetoImpressora;

// Lines the text takes when cut into pieces of at most 70 characters, each
// ending at its last blank (a piece without a blank is cut at 70).
int ContaLinhasMensagem(const QString& texto);

// The whole report for the open declaration; stops at the next row once the
// document is cancelled. An empty list prints the header page and says so.
void ImprimePendencias(ObjetoImpressora& Printer, const EstadoPrograma& estado, Mensageiro& mensagens);
