#include "ArquivoInteiro.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>

void DescartaTemporarios(const QString& pasta, const QString& filtro)
{
    static const QRegularExpression sufixo(QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList({filtro + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden))
        if (sufixo.match(nome).hasMatch())
            QFile::remove(dir.filePath(nome));
}

bool GravaArquivoInteiro(const QString& caminho, const QByteArray& bytes, FalhaArquivo* falha)
{
    QSaveFile arquivo(caminho);
    errno = 0;
    // The buffer is flushed and checked here: commit() renames the file even
    // when its own flush fails, which would put a cut file in the target's place.
    if (arquivo.open(QIODevice::WriteOnly) && arquivo.write(bytes) == bytes.size() && arquivo.flush()
        && arquivo.commit())
        return true;
    const int sistema = errno;
    if (falha)
        *falha = {sistema, arquivo.errorString()};
    arquivo.cancelWriting();
    return false;
}
