/*
 * Maps system error numbers to the program's own error numbers and wraps the disk work of the
 * backup: free space, folders, file lists, reading with a size bound and whole-file writing.
 * Failures come back as those mapped numbers through a return value or the erro argument, and
 * never as exceptions.
 */
#include "DiscoCopia.h"

#include "ArquivoInteiro.h"
#include "LeituraLimitada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>

// Several errno values share one number; for example ENOSPC, EDQUOT and EFBIG all give 61, and any
// value not listed gives 57.
int ErroDoSistema(int numeroSistema)
{
    switch (numeroSistema) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return 61;
    case EACCES:
    case EPERM:
        return 70;
    case EROFS:
        return 75;
    case ENOENT:
        return 53;
    case ENOTDIR:
        return 76;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return 64;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return 71;
    default:
        return 57;
    }
}

QString PastaInicialCopia(const QString& pastaBanco)
{
    // The root of the volume that holds the database folder is offered when it is found and
    // writable; otherwise the database folder itself is.
    const QString raiz = QStorageInfo(pastaBanco).rootPath();
    return !raiz.isEmpty() && QFileInfo(raiz).isWritable() ? raiz : pastaBanco;
}

std::optional<DiscoCopia::Espaco> DiscoCopia::EspacoLivre(const QString& caminho)
{
    QStorageInfo volume(caminho);
    // A volume that cannot be found or is not ready reports no space at all, rather than zeros.
    if (!volume.isValid() || !volume.isReady())
        return std::nullopt;
    return Espaco{volume.bytesAvailable(), volume.bytesTotal()};
}

bool DiscoCopia::existePasta(const QString& pasta)
{
    return QFileInfo(pasta).isDir();
}

int DiscoCopia::criaPasta(const QString& pasta)
{
    // errno is cleared so a value left by earlier calls is not blamed; a failure that sets nothing
    // is read as EACCES, giving 70.
    errno = 0;
    if (QDir().mkpath(pasta))
        return 0;
    return ErroDoSistema(errno ? errno : EACCES);
}

void DiscoCopia::removePastaVazia(const QString& pasta)
{
    // rmdir removes only an empty folder, and a failure is ignored.
    QDir().rmdir(pasta);
}

QStringList DiscoCopia::arquivos(const QString& pasta, const QString& padrao)
{
    QDir d(pasta);
    d.setNameFilters({padrao});
    // Hidden files that match the pattern are listed too, in name order.
    d.setFilter(QDir::Files | QDir::Hidden);
    d.setSorting(QDir::Name);
    return d.entryList();
}

qint64 DiscoCopia::tamanho(const QString& caminho)
{
    return QFileInfo(caminho).size();
}

std::optional<QByteArray> DiscoCopia::le(const QString& caminho, int& erro)
{
    // A file over the bound is refused as corrupted before it is opened; QFileInfo gives size 0
    // for a missing file, so that case falls through to the open.
    if (tamanho(caminho) > LeituraLimitada::TamanhoMaximoArquivo) {
        erro = ErroArquivoCorrompido;
        return std::nullopt;
    }
    return leInicio(caminho, LeituraLimitada::TamanhoMaximoArquivo, erro);
}

std::optional<QByteArray> DiscoCopia::leInicio(const QString& caminho, qint64 bytes, int& erro)
{
    QFile f(caminho);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        // An open failure without errno is read as ENOENT, giving 53.
        erro = ErroDoSistema(errno ? errno : ENOENT);
        return std::nullopt;
    }
    // Whole files are read at their size, never at the bound.
    QByteArray lidos = f.size() <= bytes ? f.readAll() : f.read(bytes);
    if (f.error() != QFileDevice::NoError) {
        // A read error without errno is read as EIO, which falls to the default 57.
        erro = ErroDoSistema(errno ? errno : EIO);
        return std::nullopt;
    }
    return lidos;
}

int DiscoCopia::grava(const QString& caminho, const QByteArray& bytes)
{
    FalhaArquivo falha;
    if (GravaArquivoInteiro(caminho, bytes, &falha))
        return 0;
    // With no system number recorded the failure is read as EIO, giving 57.
    return ErroDoSistema(falha.sistema ? falha.sistema : EIO);
}
