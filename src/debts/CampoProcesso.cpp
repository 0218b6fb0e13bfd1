/*
 * A process-number field whose mask depends on the number of digits. numero() reads back only the
 * digits, and defineDigitos keeps them across a change of mask.
 */
#include "CampoProcesso.h"

#include "RegrasFichaCredito.h"

CampoProcesso::CampoProcesso(QWidget* parent)
    : QLineEdit(parent)
{
    defineDigitos(20);
}

void CampoProcesso::defineDigitos(int digitos)
{
    // The digits are read before the mask changes, because setInputMask reformats the text.
    const QString atual = numero();
    const QString mascara = MascaraProcesso(digitos) + QStringLiteral(";_");
    if (inputMask() != mascara)
        setInputMask(mascara);
    // A shorter mask cuts off the extra digits: 20 digits under a 17-digit mask keep the first 17.
    setText(atual.left(digitos));
    if (atual.isEmpty())
        setCursorPosition(0);
}

QString CampoProcesso::numero() const
{
    QString digitos;
    for (const QChar c : text())
        if (c.isDigit())
            digitos += c;
    return digitos;
}

void CampoProcesso::defineNumero(const QString& numero, int digitos)
{
    setInputMask(MascaraProcesso(digitos) + QStringLiteral(";_"));
    setText(numero.trimmed());
}
