#pragma once
// The layout the debt pages share: fonts, counted lines, the rule, the
// masks of the printed values and the page break with its continuation
// heading.
#include "DocumentoDeclaracao.h"
#include "LeiturasImpressao.h"
#include "Moeda.h"
#include "ObjetoImpressora.h"

// One debt being printed.
struct FolhaDebito {
    DocumentoDeclaracao& doc;
    const QSqlRecord& debito;
    LeiturasImpressao& leituras;

    ObjetoImpressora& Printer() const { return doc.Printer; }
    // A column of the debt, trimmed; empty when NULL (the server's driver
    // gives a NULL number the text "0").
    QString campo(const QString& coluna) const
    {
        const QVariant v = debito.value(coluna);
        return v.isNull() ? QString() : v.toString().trimmed();
    }
    Moeda valor(const QString& coluna) const { return Moeda::deColuna(debito.value(coluna)); }
    // A column of the printed declaration, trimmed.
    QString declaracao(const QString& coluna) const { return doc.declaracao.value(coluna).toString().trimmed(); }
};

// Text starts at this column unless a block says otherwise.
constexpr double ColunaTexto = 7;

void Fonte(ObjetoImpressora& Printer, double tamanho, bool negrito);
// Prints at the column, staying on the line or ending it.
void ImprimeNaColuna(ObjetoImpressora& Printer, double coluna, const QString& texto, bool ficaNaLinha = false);
// Right-aligned 5 units before the edge, ending the line, counted.
void ValorDireita(DocumentoDeclaracao& doc, const QString& texto);
// An empty line, counted.
void LinhaEmBranco(DocumentoDeclaracao& doc);
// The rule of width 2 from column 7 to 5 units before the right edge.
void Regua(ObjetoImpressora& Printer);

// The mask applied to the trimmed text; an empty text stays empty.
QString Mascara(const QString& texto, const QString& mascara);
// A DDMMAAAA date as DD/MM/AAAA.
QString Data(const QString& texto);
// A CPF (11 characters) or CNPJ (14) with its mask; empty for other lengths.
QString CPFouCNPJ(const QString& texto);

// A new page of the debt: the page header and the line naming the debt's
// revenue code and period.
void ContinuaDebito(FolhaDebito& f);
// Starts a new page with ContinuaDebito when the h lines that follow pass
// the limit L, or would not fit above the page's end at the current font.
bool QuebraPagina(FolhaDebito& f, int h, int L);
