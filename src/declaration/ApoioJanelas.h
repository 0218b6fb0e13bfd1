#pragma once
// What the windows of this subsystem share beyond the sheet framework.
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// FiltraTecla kinds of the identification fields.
namespace TipoTecla {
inline const QString Numerico = QStringLiteral("1");
inline const QString Alfanumerico = QStringLiteral("2");
inline const QString Email = QStringLiteral("4");
}

// The sheet's title line, in bold.
QLabel* CriaTitulo(const QString& titulo);
// A labelled field on one row of a grid; the label's mnemonic focuses the field.
void LinhaCampo(QGridLayout* grade, int linha, const QString& rotulo, QWidget* campo, int coluna = 0,
                int largura = 3);

// White fields may be typed, grey ones may not; the labels of usable fields
// are dark blue.
void PintaCampo(QWidget* campo, bool habilitado);
void PintaRotulo(QLabel* rotulo, bool habilitado);
// A field that only shows a value: grey, never typed, never focused.
void SomenteLeitura(QLineEdit* campo);

// The "&Ajuda" button: the help of the window's context, as F1 opens it.
void AbreAjuda(QWidget* janela);
