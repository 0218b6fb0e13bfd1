#pragma once
// Generated files are pinned by golden files under tests/, reviewed by hand.
#include <QByteArray>
#include <QString>

// True when the bytes equal the golden file (a path under tests/). Otherwise
// writes them beside it as "<file>.atual" for review and says where they part.
bool ConfereOuro(const QByteArray& atual, const QString& arquivoOuro, QString* diferenca);
