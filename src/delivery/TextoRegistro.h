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
