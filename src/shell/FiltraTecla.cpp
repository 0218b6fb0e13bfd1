/*
 * Decides, for each key typed into a sheet field, whether it is kept, replaced or dropped (0).
 * TeclaPressionada handles key presses. Without Ctrl it drops control codes other than Backspace,
 * and it drops Delete. With Ctrl it passes the codes in the shortcut list it is given. Every other
 * code goes to FiltraTecla, whose rules for the field's kind give the result. DescartaTeclaDescida
 * and CodigoControle work on Qt key codes at key down.
 */
#include "FiltraTecla.h"

#include <QChar>

// Codes above 255 (characters outside the code page) are refused by every
// kind that restricts the text.

namespace Teclas {

namespace {

bool digito(int c)
{
    return c >= '0' && c <= '9';
}

bool letraOuDigito(int c)
{
    // Upper-casing brings 'a'..'z' into the A..Z test; accented letters upper-case outside that
    // range and are refused.
    const int maiuscula = QChar(c).toUpper().unicode();
    return digito(c) || (maiuscula >= 'A' && maiuscula <= 'Z') || c == ' ';
}

// Characters the delivery file cannot carry in free text.
bool textoLivreRecusa(int c)
{
    static const QList<int> avulsos = {59,  61,  96,  197, 198, 208, 209, 215, 216, 221, 222,
                                       223, 229, 230, 240, 241, 247, 248, 253, 254, 255};
    return c < 32 || (c >= 34 && c <= 37) || (c >= 91 && c <= 94) || (c >= 123 && c <= 191) || c > 255
        || avulsos.contains(c);
}

} // namespace

const QList<int>& AtalhosMenu()
{
    static const QList<int> l = {1, 2, 5, 6, 7, 10, 12, 13, 14, 16, 19, 20};
    return l;
}

const QList<int>& AtalhosMenuAmpliado()
{
    static const QList<int> l = {1, 2, 5, 6, 7, 9, 10, 12, 13, 14, 18, 19, 20};
    return l;
}

int FiltraTecla(int codigo, const QString& tipo, bool decimais, bool menos)
{
    if (codigo == Backspace)
        return codigo;
    if (tipo == QLatin1String("1")) {
        if (digito(codigo) || codigo == ' ')
            return codigo;
        // Either separator becomes ',', so typing '.' in a number field that takes decimals yields
        // ','.
        if (decimais && (codigo == ',' || codigo == '.'))
            return ',';
        if (menos && codigo == Menos)
            return codigo;
        return 0;
    }
    if (tipo == QLatin1String("2"))
        return textoLivreRecusa(codigo) ? 0 : codigo;
    if (tipo == QLatin1String("3"))
        return letraOuDigito(codigo) ? codigo : 0;
    if (tipo == QLatin1String("4"))
        return letraOuDigito(codigo) || codigo == '-' || codigo == '.' || codigo == '_' || codigo == '@' ? codigo : 0;
    return codigo;
}

int BloqueiaSinalMenos(int codigo)
{
    return codigo == Menos ? 0 : codigo;
}

bool DescartaTeclaDescida(int tecla, Qt::KeyboardModifiers modificadores)
{
    if (tecla == Qt::Key_Insert && (modificadores & Qt::ShiftModifier))
        return true;
    return tecla >= Qt::Key_F2 && tecla <= Qt::Key_F12;
}

int CodigoControle(int tecla)
{
    // Qt's letter keys are consecutive, so Key_C gives 3, the code of Ctrl+C.
    return tecla >= Qt::Key_A && tecla <= Qt::Key_Z ? tecla - Qt::Key_A + 1 : 0;
}

int TeclaPressionada(int codigo, bool ctrl, const QString& tipo, bool decimais, bool menos, const QList<int>& atalhos)
{
    if (!ctrl) {
        if ((codigo < 32 && codigo != Backspace) || codigo == Delete)
            return 0;
    } else if (atalhos.contains(codigo)) {
        return codigo;
    }
    return FiltraTecla(codigo, tipo, decimais, menos);
}

} // namespace Teclas
