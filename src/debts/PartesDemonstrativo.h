#pragma once
// The pieces every demonstrative window is made of: the title, the lines of
// amounts and the message frame.
#include "Moeda.h"

#include <QString>

struct EstadoPrograma;
class QGridLayout;
class QLabel;
class QWidget;

namespace PartesDemonstrativo {

// The title of MontaTituloFicha, bold; on two lines when long and quebra.
QLabel* Titulo(const EstadoPrograma& estado, const QString& nomeFicha, bool quebra, QWidget* pai);
// A caption and its amount (the amount's label named nome) on the next row.
void Linha(QGridLayout* grade, const QString& nome, const QString& legenda, Moeda valor, bool destaque = false);
// The same with a text in place of the amount.
void Linha(QGridLayout* grade, const QString& nome, const QString& legenda, const QString& texto,
           bool destaque = false);
// A caption alone, heading the lines below it.
void Secao(QGridLayout* grade, const QString& legenda);
// The framed message below the lines.
QLabel* Quadro(const QString& nome, const QString& texto, QWidget* pai);

} // namespace PartesDemonstrativo
