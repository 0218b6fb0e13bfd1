#pragma once
// One declaration printout under way: the printer, the declaration being
// printed and the page state its identification and debt pages share.
#include <QSqlDatabase>
#include <QSqlRecord>
#include <memory>

class LeiturasImpressao;
class ObjetoImpressora;

struct DocumentoDeclaracao {
    ObjetoImpressora& Printer;
    QSqlDatabase banco;
    // The declaration's row, joined with its representative and responsible data.
    QSqlRecord declaracao{};
    // Page within the current declaration: 0 at its start, raised by each page header.
    short NumeroPagina = 0;
    // Lines counted on the current page; the page header resets it.
    short LinhasPagina = 0;
    // The CNPJ and month line of the headers after page 1; the first page
    // header of each declaration fills it.
    QString identificacaoPaginas{};
    // Look-ups and credit queries of the debt pages, shared by all the debts
    // of the printout; the first debt page creates it when empty.
    std::shared_ptr<LeiturasImpressao> leituras{};
};

// The header of every page: 5 lines on the first page of a declaration, 8 after.
void CabecalhoDeclaracao(DocumentoDeclaracao& doc);
