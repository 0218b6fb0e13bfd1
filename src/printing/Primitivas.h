#pragma once
// The primitives every printout shares: line advance, right alignment,
// word-wrapped paragraphs with an optional amount, the rule, and the boxes
// of a printer error.
#include "Moeda.h"
#include "ObjetoImpressora.h"

#include <optional>

class Mensageiro;

// The report frmImprimir runs; it names the window.
enum class TipoImpressao : short { Pendencias = 1, Recibo = 2, ErrosImportacao = 3 };

// Moves down by passo, or ends the line (one line of the font) when passo is
// 0; then goes to the column.
void SaltaLinha(ObjetoImpressora& Printer, double passo, double coluna);
// Prints the text ending margem units before the right edge, and ends the line.
void AjustaDireita(ObjetoImpressora& Printer, const QString& texto, int margem);
// AjustaDireita with margin 5, counted as one more line of the page.
void ImprimeValorDireita(ObjetoImpressora& Printer, const QString& texto, int& LinhasPagina);
// A rule of the current DrawWidth from 7 units right of the current position
// to 5 units before the right edge.
void TracaRegua(ObjetoImpressora& Printer);

// Prints T word-wrapped into lines of at most W characters from column X and
// returns the lines counted. A "##" breaks a text that has to be wrapped; a
// word longer than a line prints "PALAVRA EXCEDE O TAMANHO DA LINHA DE
// IMPRESSÃO" in bold instead of the rest. V, when given, goes right-aligned
// on the last line.
int ImprimeParagrafo(ObjetoImpressora& Printer, double W, QString T, int X,
                     const std::optional<Moeda>& V = std::nullopt);
// ImprimeParagrafo without amount that also breaks at carriage return + line feed.
int ImprimeParagrafoCRLF(ObjetoImpressora& Printer, double W, QString T, int X);

// The title of the boxes of a failed printout that show no catalogue message.
inline const QString TituloErroImpressao = QStringLiteral("Atenção!");

// A printer error shows 990482; any other error its own description.
void TrataErroImpressao(Mensageiro& mensagens, const ErroImpressao& erro);
