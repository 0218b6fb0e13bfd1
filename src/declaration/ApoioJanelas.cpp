#include "ApoioJanelas.h"

#include "CoresCampos.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

void PintaCampo(QWidget* campo, bool habilitado)
{
    campo->setEnabled(habilitado);
    QPalette paleta = campo->palette();
    const QColor cor(habilitado ? CoresCampos::Branco : CoresCampos::Cinza);
    paleta.setColor(QPalette::Active, QPalette::Base, cor);
    paleta.setColor(QPalette::Inactive, QPalette::Base, cor);
    paleta.setColor(QPalette::Disabled, QPalette::Base, cor);
    campo->setPalette(paleta);
}

void SomenteLeitura(QLineEdit* campo)
{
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
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(janela, &f1);
}
