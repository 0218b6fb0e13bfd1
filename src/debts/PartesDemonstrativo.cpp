/*
 * Builds the labels every demonstrative window is made of: a bold title, caption and amount pairs,
 * section captions and a framed, wrapping message. Each grid helper places its widgets at the
 * grid's current rowCount, so rows appear in the order the calls are made.
 */
#include "PartesDemonstrativo.h"

#include "TituloFicha.h"

#include <QGridLayout>
#include <QLabel>

namespace PartesDemonstrativo {

QLabel* Titulo(const EstadoPrograma& estado, const QString& nomeFicha, bool quebra, QWidget* pai)
{
    const QString titulo = TituloFicha::MontaTituloFicha(estado, nomeFicha);
    auto* lblTituloForm = new QLabel(titulo, pai);
    lblTituloForm->setObjectName(QStringLiteral("lblTituloForm"));
    // The title wraps only when the caller allows it and TituloFicha judges it long enough for two
    // lines. Otherwise it stays on one line.
    lblTituloForm->setWordWrap(quebra && TituloFicha::TituloEmDuasLinhas(titulo));
    QFont fonte = lblTituloForm->font();
    fonte.setBold(true);
    lblTituloForm->setFont(fonte);
    return lblTituloForm;
}

void Linha(QGridLayout* grade, const QString& nome, const QString& legenda, Moeda valor, bool destaque)
{
    // Formats the amount and defers to the text overload, so both kinds of row look alike.
    Linha(grade, nome, legenda, valor.formata(), destaque);
}

void Linha(QGridLayout* grade, const QString& nome, const QString& legenda, const QString& texto, bool destaque)
{
    // rowCount is read before anything is added, so the caption and the number share the new
    // bottom row. The caption is named nome plus "Legenda" and the number is named nome, so either
    // can be found by name.
    const int n = grade->rowCount();
    auto* rotulo = new QLabel(legenda);
    rotulo->setObjectName(nome + QStringLiteral("Legenda"));
    auto* numero = new QLabel(texto);
    numero->setObjectName(nome);
    numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numero->setFrameShape(QFrame::Panel);
    numero->setFrameShadow(QFrame::Sunken);
    numero->setMinimumWidth(180);
    // Both labels take the caption's font made bold, so the whole row stands out.
    if (destaque) {
        QFont f = rotulo->font();
        f.setBold(true);
        rotulo->setFont(f);
        numero->setFont(f);
    }
    grade->addWidget(rotulo, n, 0);
    grade->addWidget(numero, n, 1);
}

void Secao(QGridLayout* grade, const QString& legenda)
{
    // Only column 0 is filled; the amount column of the heading row stays empty.
    grade->addWidget(new QLabel(legenda), grade->rowCount(), 0);
}

QLabel* Quadro(const QString& nome, const QString& texto, QWidget* pai)
{
    auto* quadro = new QLabel(texto, pai);
    quadro->setObjectName(nome);
    quadro->setWordWrap(true);
    quadro->setFrameShape(QFrame::StyledPanel);
    return quadro;
}

} // namespace PartesDemonstrativo
