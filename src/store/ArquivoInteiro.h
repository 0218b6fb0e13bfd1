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

// A writer killed between naming its finished temporary file and renaming it
// over the target leaves "<target>.XXXXXX" beside it: those of the files
// matching filtro in pasta are removed. Only for the program's own folders,
// where no file of the user's can have such a name.
void DescartaTemporarios(const QString& pasta, const QString& filtro);
