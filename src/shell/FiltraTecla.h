#pragma once
// The key rules shared by the sheets. Character codes are those of the
// Windows Latin-1 code page; 0 means the key is discarded.
#include <QList>
#include <QString>
#include <Qt>

namespace Teclas {

constexpr int Backspace = 8;
constexpr int Delete = 127;
constexpr int Menos = 45;

// The Ctrl codes that reach the menu shortcuts, and the list of the one sheet
// that also lets Ctrl+I and Ctrl+R through.
const QList<int>& AtalhosMenu();
const QList<int>& AtalhosMenuAmpliado();

// Kinds: "1" number, "2" free text, "3" letters and digits, "4" e-mail,
// anything else lets every key through.
int FiltraTecla(int codigo, const QString& tipo, bool decimais, bool menos);
int BloqueiaSinalMenos(int codigo);

// The Ctrl code of a letter key (Ctrl+A is 1), 0 for other keys.
int CodigoControle(int tecla);

// Key down: Shift+Insert and F2..F12 are discarded, F1 passes.
bool DescartaTeclaDescida(int tecla, Qt::KeyboardModifiers modificadores);

// Key press of a field of the given kind; with Ctrl, codigo is the control
// code (Ctrl+A is 1).
int TeclaPressionada(int codigo, bool ctrl, const QString& tipo, bool decimais, bool menos,
                     const QList<int>& atalhos = AtalhosMenu());

} // namespace Teclas
