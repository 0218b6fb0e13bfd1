#pragma once
// The printout of the import's error list: every ERRO row in the list's
// order under a page header with the file's identification; a page ends
// once the text passes line 54.
#include "ListaErrosImportacao.h"

class Mensageiro;
class ObjetoImpressora;

// The page header; the first page also carries the legend and the count of
// errors.
void CabecalhoErrosImportacao(ObjetoImpressora& Printer, const CabecalhoErrosLista& dados, int pagina,
                              qint64 qtdErros);

// The whole printout; stops at the next row once the document is cancelled.
// An empty list prints the header and says so (000110).
void ImprimeErrosImportacao(ObjetoImpressora& Printer, const QSqlDatabase& banco, const CabecalhoErrosLista& dados,
                            Mensageiro& mensagens);
