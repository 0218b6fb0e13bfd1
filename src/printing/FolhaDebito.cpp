/*
 * Implements the layout helpers shared by the debt pages: fonts, printing at a column, counted
 * lines, the rule, value masks and the page break. The counted helpers keep doc.LinhasPagina in
 * step with the lines they end. QuebraPagina compares that count, and the current Y position, with
 * what the caller is about to print. When either runs out, ContinuaDebito starts a new page and
 * repeats the debt's identifying line.
 */
#include "FolhaDebito.h"

#include "Formatacao.h"
#include "Primitivas.h"

namespace {
constexpr int MargemDireita = 5;
// Each counted line of a block comes after a step of this size.
constexpr double PassoLinha = 0.15;
} // namespace

void Fonte(ObjetoImpressora& Printer, double tamanho, bool negrito)
{
    Printer.FontSize = tamanho;
    Printer.FontBold = negrito;
}

void ImprimeNaColuna(ObjetoImpressora& Printer, double coluna, const QString& texto, bool ficaNaLinha)
{
    Printer.CurrentX = coluna;
    Printer.Print(texto, ficaNaLinha);
}

void ValorDireita(DocumentoDeclaracao& doc, const QString& texto)
{
    // ImprimeValorDireita works on an int counter, so the short field is copied out and written
    // back after the call has advanced it.
    int linhas = doc.LinhasPagina;
    ImprimeValorDireita(doc.Printer, texto, linhas);
    doc.LinhasPagina = static_cast<short>(linhas);
}

void LinhaEmBranco(DocumentoDeclaracao& doc)
{
    SaltaLinha(doc.Printer, 0, 0);
    ++doc.LinhasPagina;
}

void Regua(ObjetoImpressora& Printer)
{
    Printer.DrawWidth = 2;
    // X is set to 0 before the rule is drawn and again after it, so the next print does not start
    // where the rule left the pen.
    Printer.CurrentX = 0;
    TracaRegua(Printer);
    Printer.CurrentX = 0;
}

QString Mascara(const QString& texto, const QString& mascara)
{
    const QString t = texto.trimmed();
    // A text that is blank once trimmed comes back empty without reaching the mask.
    return t.isEmpty() ? t : Formatacao::AplicaMascara(t, mascara);
}

QString Data(const QString& texto)
{
    return Mascara(texto, QStringLiteral("@@/@@/@@@@"));
}

QString CPFouCNPJ(const QString& texto)
{
    const QString t = texto.trimmed();
    // The length alone picks the mask: for example "12345678000190" has 14 characters and becomes
    // "12.345.678/0001-90".
    if (t.size() == 11)
        return Formatacao::AplicaMascara(t, QStringLiteral("@@@.@@@.@@@-@@"));
    if (t.size() == 14)
        return Formatacao::AplicaMascara(t, QStringLiteral("@@.@@@.@@@/@@@@-@@"));
    return {};
}

void ContinuaDebito(FolhaDebito& f)
{
    ObjetoImpressora& Printer = f.Printer();
    Printer.NewPage();
    // The page number is raised before the header is printed, because the header lays out the
    // first page of a declaration differently from the pages after it.
    ++f.doc.NumeroPagina;
    CabecalhoDeclaracao(f.doc);
    SaltaLinha(Printer, PassoLinha, 0);
    Fonte(Printer, 10, true);
    ImprimeNaColuna(Printer, ColunaTexto,
                    QStringLiteral("CÓDIGO DA RECEITA: ")
                        + Formatacao::AplicaMascara(f.campo(QStringLiteral("Co_Receita")), QStringLiteral("@@@@-@@")),
                    true);
    // This ends the line that the revenue code left open, placing the period at the right of the
    // same line.
    ValorDireita(f.doc, QStringLiteral("PERÍODO DE APURAÇÃO: ") + f.campo(QStringLiteral("No_PA")));
    SaltaLinha(Printer, PassoLinha, 0);
    Regua(Printer);
}

bool QuebraPagina(FolhaDebito& f, int h, int L)
{
    ObjetoImpressora& Printer = f.Printer();
    // The limits count lines; on a short page the lines may run out first.
    const double altura = h * (Printer.TextHeight() + PassoLinha);
    // Both limits must hold: with 50 lines counted, h = 3 and L = 52, 53 > 52 breaks the page even
    // if the height still fits.
    if (f.doc.LinhasPagina + h <= L && Printer.CurrentY + altura <= Printer.ScaleHeight())
        return false;
    ContinuaDebito(f);
    return true;
}
