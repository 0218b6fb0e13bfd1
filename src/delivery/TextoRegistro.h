#pragma once
// A piece of a delivery record, or the reason it cannot be written. Pieces
// are never cut to fit: a value that does not fit is refused.
#include <QString>

struct TextoRegistro {
    QString texto;
    QString erro; // empty when texto may be written

    bool ok() const { return erro.isEmpty(); }
    static TextoRegistro falha(const QString& motivo) { return {QString(), motivo}; }
};

// The piece that escreve appends to an empty text; escreve returns why it
// refused (empty when it wrote). Records append their fields in place; a
// piece on its own is built the same way.
template <typename Escreve>
TextoRegistro Escrito(Escreve&& escreve)
{
    QString texto;
    const QString motivo = escreve(texto);
    return motivo.isEmpty() ? TextoRegistro{texto, {}} : TextoRegistro::falha(motivo);
}
