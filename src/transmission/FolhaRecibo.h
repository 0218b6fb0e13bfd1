#pragma once
// Drawing steps the receipt and the notification pages share.
#include "ObjetoImpressora.h"

inline constexpr double MargemRecibo = 7;

void FonteRecibo(ObjetoImpressora& Printer, const QString& nome, double tamanho, bool negrito = false);
// Prints the text centred on the page and ends the line.
void CentralizaRecibo(ObjetoImpressora& Printer, const QString& texto);
// A rule across the page between the margins, a quarter line below the text.
void ReguaRecibo(ObjetoImpressora& Printer);
// The label and its value from the column; the line ends unless ficaNaLinha.
void RotuloRecibo(ObjetoImpressora& Printer, double coluna, const QString& rotulo, const QString& valor,
                  bool ficaNaLinha = false);
// A date DDMMAAAA as DD/MM/AAAA, blank when zero.
QString DataRecibo(const QString& ddmmaaaa);
