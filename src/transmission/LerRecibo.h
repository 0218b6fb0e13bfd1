#pragma once
// Reads a transmitted declaration's folder: the delivery file with its
// checksums and receipt section, and the receipt file the transmission
// program left beside it, whose authenticity VA5 confirms.
#include "ValoresRecibo.h"

#include <QStringList>
#include <optional>

struct ResultadoLerRecibo {
    std::optional<ValoresRecibo> valores;
    QString mensagem;        // the failed check's message code when there are no values
    QStringList argumentos;
};

// In order: 700030 (more than two entries), 000220 (no delivery file, or
// names that do not match), 990010 (header), 990095 (a line's checksum, the
// receipt file's first line), 990020 (the receipt file, or VA5). The rule
// that the folder's name begins with the file's applies only to the folders
// under "Declaracoes Gravadas", where the writer names them.
ResultadoLerRecibo LerRecibo(const QString& pasta);
