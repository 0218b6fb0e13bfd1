#pragma once
// One declaration printout under way: the printer, the declaration being
// printed and the page state its identification and debt pages share.
#include <QSqlDatabase>
#include <QSqlRecord>

class ObjetoImpressora;

struct DocumentoDeclaracao {
    ObjetoImpressora& Printer;
    QSqlDatabase banco;
    // The declaration's row, joined with its representative and responsible data.
    QSqlRecord declaracao;
    // Page within the current declaration: 0 at its start, raised by each page header.
    short NumeroPagina = 0;
    // Lines counted on the current page; the page header resets it.
    short LinhasPagina = 0;
};

// The header of every page: 5 lines on the first page of a declaration, 8 after.
void CabecalhoDeclaracao(DocumentoDeclaracao& doc);
