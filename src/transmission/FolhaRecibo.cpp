/*
 * Small drawing steps shared by the receipt and notification pages, each working on the printer
 * object's current font and position.
 */
#include "FolhaRecibo.h"

#include "Formatacao.h"

void FonteRecibo(ObjetoImpressora& Printer, const QString& nome, double tamanho, bool negrito)
{
    Printer.FontName = nome;
    Printer.FontSize = tamanho;
    Printer.FontBold = negrito;
}

void CentralizaRecibo(ObjetoImpressora& Printer, const QString& texto)
{
    // The left offset is half the free width: on a 100-unit page, a 40-unit text starts at 30.
    Printer.CurrentX = (Printer.ScaleWidth() - Printer.TextWidth(texto)) / 2;
    Printer.Print(texto);
}

void ReguaRecibo(ObjetoImpressora& Printer)
{
    // Quarter-line steps above and below keep the rule off the text, and X goes back to 0 for the
    // next line.
    Printer.CurrentY += 0.25;
    Printer.Line(MargemRecibo, Printer.CurrentY, Printer.ScaleWidth() - MargemRecibo, Printer.CurrentY);
    Printer.CurrentY += 0.25;
    Printer.CurrentX = 0;
}

void RotuloRecibo(ObjetoImpressora& Printer, double coluna, const QString& rotulo, const QString& valor,
                  bool ficaNaLinha)
{
    Printer.CurrentX = coluna;
    Printer.Print(rotulo + valor, ficaNaLinha);
}

QString DataRecibo(const QString& ddmmaaaa)
{
    // A blank or all-zero date prints nothing instead of masked zeros.
    if (ddmmaaaa.trimmed().isEmpty() || ddmmaaaa == QLatin1String("00000000"))
        return {};
    return Formatacao::AplicaMascara(ddmmaaaa, QStringLiteral("@@/@@/@@@@"));
}
