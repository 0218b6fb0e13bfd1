/*
 * Helpers for building and painting the sheet widgets. Colours are set in the Active, Inactive and
 * Disabled palette groups, so a field or label keeps its colour whether the window has focus or
 * the widget is disabled. Titles and labelled grid rows are built here, and help is opened by
 * handing the window a synthetic F1 key press.
 */
#include "ApoioJanelas.h"

#include "CoresCampos.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

void PintaCampo(QWidget* campo, bool habilitado)
{
    campo->setEnabled(habilitado);
    QPalette paleta = campo->palette();
    const QColor cor(habilitado ? CoresCampos::Branco : CoresCampos::Cinza);
    // The same base colour goes into all three groups, so a disabled field shows this grey instead
    // of the style's own disabled colour.
    paleta.setColor(QPalette::Active, QPalette::Base, cor);
    paleta.setColor(QPalette::Inactive, QPalette::Base, cor);
    paleta.setColor(QPalette::Disabled, QPalette::Base, cor);
    campo->setPalette(paleta);
}

void SomenteLeitura(QLineEdit* campo)
{
    // The field is enabled and painted white first, so its text is drawn normally; the Base set
    // next, with no group given, turns every group grey again.
    PintaCampo(campo, true);
    QPalette paleta = campo->palette();
    paleta.setColor(QPalette::Base, QColor(CoresCampos::Cinza));
    campo->setPalette(paleta);
    campo->setReadOnly(true);
    campo->setFocusPolicy(Qt::NoFocus);
}

void PintaRotulo(QLabel* rotulo, bool habilitado)
{
    QPalette paleta = rotulo->palette();
    const QColor cor = habilitado ? QColor(Qt::darkBlue) : QColor(Qt::gray);
    paleta.setColor(QPalette::Active, QPalette::WindowText, cor);
    paleta.setColor(QPalette::Inactive, QPalette::WindowText, cor);
    paleta.setColor(QPalette::Disabled, QPalette::WindowText, cor);
    rotulo->setPalette(paleta);
}

void AbreAjuda(QWidget* janela)
{
    // sendEvent delivers the key at once, so the window's own F1 handling runs before this
    // function returns.
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(janela, &f1);
}

QLabel* CriaTitulo(const QString& titulo)
{
    auto* rotulo = new QLabel(titulo);
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    rotulo->setFont(fonte);
    return rotulo;
}

void LinhaCampo(QGridLayout* grade, int linha, const QString& rotulo, QWidget* campo, int coluna, int largura)
{
    auto* l = new QLabel(rotulo);
    // The buddy lets the label's & mnemonic move the focus to the field, which spans largura
    // columns to the right of its label.
    l->setBuddy(campo);
    grade->addWidget(l, linha, coluna);
    grade->addWidget(campo, linha, coluna + 1, 1, largura);
}
