#pragma once
// Writing a whole file as one step: the bytes go to a temporary file beside
// the target, renamed over it only once every byte is written. On any
// failure (a full disk, a size limit, a read-only folder) the target is as
// it was and no temporary file is left.
#include <QByteArray>
#include <QString>

struct FalhaArquivo {
    int sistema = 0; // errno of the failure, 0 when none was set
    QString texto;
};

bool GravaArquivoInteiro(const QString& caminho, const QByteArray& bytes, FalhaArquivo* falha = nullptr);
