#pragma once
// What the windows of this subsystem share beyond the sheet framework.
class QLabel;
class QLineEdit;
class QWidget;

// White fields may be typed, grey ones may not; the labels of usable fields
// are dark blue.
void PintaCampo(QWidget* campo, bool habilitado);
void PintaRotulo(QLabel* rotulo, bool habilitado);
// A field that only shows a value: grey, never typed, never focused.
void SomenteLeitura(QLineEdit* campo);

// The "&Ajuda" button: the help of the window's context, as F1 opens it.
void AbreAjuda(QWidget* janela);
