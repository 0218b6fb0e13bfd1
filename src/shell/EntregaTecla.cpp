/*
 * Runs a key press through Teclas::TeclaPressionada, then lets the press pass, swallows it, or
 * sends the field a new press that carries the substituted character.
 */
#include "EntregaTecla.h"

#include "FiltraTecla.h"

#include <QCoreApplication>
#include <QKeyEvent>

bool EntregaTeclaFiltrada(QObject* campo, const QKeyEvent& tecla, const QString& tipo, bool decimais, bool menos,
                          const QList<int>& atalhos)
{
    const bool ctrl = tecla.modifiers() & Qt::ControlModifier;
    // Keys without text, such as arrows or function keys, pass untouched unless Ctrl is held.
    if (!ctrl && tecla.text().isEmpty())
        return false;
    const int codigo = ctrl ? Teclas::CodigoControle(tecla.key()) : tecla.text().at(0).unicode();
    const int resultado = Teclas::TeclaPressionada(codigo, ctrl, tipo, decimais, menos, atalhos);
    // An unchanged printable key passes through; every Ctrl press is consumed here.
    if (resultado == codigo && !ctrl)
        return false;
    // A result of 0 discards the press. A substitute is sent with key code 0 and only its text.
    if (resultado != 0 && !ctrl) {
        QKeyEvent trocada(QEvent::KeyPress, 0, tecla.modifiers(), QString(QChar(resultado)));
        QCoreApplication::sendEvent(campo, &trocada);
    }
    return true;
}
