/*
 * Prints the declaration header at the top of each page and keeps the page's line count in
 * doc.LinhasPagina, which starts from zero here. From the second page on, it adds a line with the
 * company's CNPJ and month and the page number. That identification text is cached in
 * doc.identificacaoPaginas, so the database is only queried when a declaration starts or the cache
 * is empty.
 */
#include "DocumentoDeclaracao.h"

#include "Formatacao.h"
#include "ObjetoImpressora.h"
#include "Primitivas.h"

namespace {

constexpr double Margem = 7;
constexpr int MargemDireita = 5;

void imprimeCentrado(ObjetoImpressora& Printer, const QString& texto)
{
    // The left position centres the text within the scale width, plus a fixed offset of 3.
    Printer.CurrentX = (Printer.ScaleWidth() - Printer.TextWidth(texto)) / 2 + 3;
    Printer.Print(texto);
}

// "CNPJ: 11.222.333/0001-81      JUN/2016": the same on every page after
// the first, so it is looked up once per declaration.
QString identificacao(const DocumentoDeclaracao& doc)
{
    const QString cnpj = doc.declaracao.value(QStringLiteral("Nu_CNPJ")).toString().trimmed();
    const QString mofg = doc.declaracao.value(QStringLiteral("In_mofg")).toString().trimmed();
    // mofg is AAAAMM, so left(4) is the year. The month part is the first three letters of the
    // name given by MesAnoPorExtenso.
    return QStringLiteral("CNPJ: ") + Formatacao::AplicaMascara(cnpj, QStringLiteral("@@.@@@.@@@/@@@@-@@"))
           + QString(6, QLatin1Char(' ')) + Formatacao::MesAnoPorExtenso(doc.banco, mofg).left(3) + QLatin1Char('/')
           + mofg.left(4);
}

} // namespace

void CabecalhoDeclaracao(DocumentoDeclaracao& doc)
{
    ObjetoImpressora& Printer = doc.Printer;
    if (Printer.ImpressaoCancelada())
        return;
    // Each header begins a page, so the line count starts again from zero.
    doc.LinhasPagina = 0;
    Printer.DrawWidth = 2;
    Printer.FontBold = true;
    Printer.FontSize = 12;
    SaltaLinha(Printer, 0, 0);
    SaltaLinha(Printer, 0, Margem);
    doc.LinhasPagina += 2;

    Printer.Print(QStringLiteral("Ministério Quelvar").toUpper(), true);
    AjustaDireita(Printer, QStringLiteral("DECLARAÇÃO DE TERMOS APURADOS"), MargemDireita);
    ++doc.LinhasPagina;
    Printer.CurrentX = Margem;
    Printer.Print(QStringLiteral("Secretaria da Zentaria do Brasil").toUpper(), true);
    AjustaDireita(Printer, QStringLiteral("E VALORES ORDINÁRIOS"), MargemDireita);

    SaltaLinha(Printer, 0.25, 0);
    TracaRegua(Printer);
    SaltaLinha(Printer, 0.25, Margem);
    imprimeCentrado(Printer, QStringLiteral("T A V O  MENSAL - 3.6"));
    SaltaLinha(Printer, 0.25, 0);
    TracaRegua(Printer);
    SaltaLinha(Printer, 0.25, 0);
    doc.LinhasPagina += 2;

    // The text is rebuilt on the first page, so an earlier declaration's text is not carried over.
    // It is also rebuilt whenever the cache is empty.
    if (doc.NumeroPagina <= 1 || doc.identificacaoPaginas.isEmpty())
        doc.identificacaoPaginas = identificacao(doc);
    // The first page has no identification line and no page number. It still caches the
    // identification for the pages that follow.
    if (doc.NumeroPagina == 1)
        return;
    Printer.FontSize = 10;
    Printer.CurrentX = Margem;
    Printer.Print(doc.identificacaoPaginas, true);
    AjustaDireita(Printer, QStringLiteral("Página ") + QString::number(doc.NumeroPagina), MargemDireita);
    SaltaLinha(Printer, 0.25, 0);
    TracaRegua(Printer);
    doc.LinhasPagina += 3;
}
