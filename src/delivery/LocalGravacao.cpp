/*
 * Lists the places a delivery file may go, turns one into the paths of its folder and file,
 * creates the data-folder path, and classifies what the folder holds. It also deletes same-named
 * siblings so the writer can replace the ".dec" last.
 */
#include "LocalGravacao.h"

#include "Inicializacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace {

// The line break of the 002450 argument built in TextoDestino.
const QString Quebra = QStringLiteral("\r\n");

QStringList Entradas(const QString& pasta)
{
    // Hidden and system entries count too, so a hidden file makes a place non-empty.
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

QList<LocalGravacao> LocaisGravacao(const QString& pastaDados)
{
    // The data folder is always first and the only entry marked doPrograma.
    QList<LocalGravacao> locais{{pastaDados, true}};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (VolumeDeGravacao(volume.rootPath(), volume.isValid() && volume.isReady(), volume.isReadOnly()))
            locais.append({volume.rootPath(), false});
    return locais;
}

bool VolumeDeGravacao(const QString& raiz, bool pronto, bool somenteLeitura)
{
    if (!pronto || somenteLeitura)
        return false;
    for (const char* lugar : {"/media/", "/run/media/", "/mnt/"})
        if (raiz.startsWith(QLatin1String(lugar)) && raiz.size() > int(qstrlen(lugar)))
            return true;
    return false;
}

QString DescreveLocal(const LocalGravacao& local)
{
    if (local.doPrograma)
        return QStringLiteral("Pasta de dados (%1)").arg(QDir(local.pasta).filePath(PastaDeclaracoesGravadas));
    return QDir::cleanPath(local.pasta);
}

DestinoGravacao MontaDestino(const LocalGravacao& local, const NomesEntrega& nomes)
{
    DestinoGravacao d;
    d.nomeArquivo = nomes.arquivo;
    if (local.doPrograma) {
        // Under the data folder the file goes into base/nomes.pasta; elsewhere straight into the
        // cleaned place.
        d.base = QDir::cleanPath(QDir(local.pasta).filePath(PastaDeclaracoesGravadas));
        d.nomePasta = nomes.pasta;
        d.pasta = QDir(d.base).filePath(nomes.pasta);
    } else {
        d.base = QDir::cleanPath(local.pasta);
        d.pasta = d.base;
    }
    d.arquivo = QDir(d.pasta).filePath(nomes.arquivo);
    return d;
}

bool CriaPastasDestino(const DestinoGravacao& destino)
{
    if (destino.nomePasta.isEmpty())
        return true;
    // mkpath also makes "Declaracoes Gravadas" when it is missing.
    return QDir().mkpath(destino.pasta);
}

QString TextoDestino(const DestinoGravacao& destino)
{
    if (destino.nomePasta.isEmpty())
        return Quebra + destino.arquivo;
    // Example: base "/d/Declaracoes Gravadas", folder "F", file "A.dec" give CR LF, base, CR LF,
    // "/F", CR LF, "/A.dec".
    return Quebra + destino.base + Quebra + '/' + destino.nomePasta + Quebra + '/' + destino.nomeArquivo;
}

SituacaoLocal ConfereLocal(const DestinoGravacao& destino)
{
    const QFileInfo pasta(destino.pasta);
    // A path that is a file, not a folder, also counts as not ready.
    if (!pasta.isDir() || !pasta.isReadable())
        return SituacaoLocal::Ilegivel;
    QStringList entradas = Entradas(destino.pasta);
    if (entradas.isEmpty())
        return SituacaoLocal::Vazio;
    // Any entries without the exact ".dec" name count as other files.
    if (!entradas.removeOne(destino.nomeArquivo))
        return SituacaoLocal::OutrosArquivos;
    if (entradas.isEmpty())
        return SituacaoLocal::SoDeclaracao;
    // Exactly one other entry, and NomeReciboDe must accept it.
    if (entradas.size() == 1 && NomeReciboDe(entradas.first(), destino.nomeArquivo))
        return SituacaoLocal::DeclaracaoERecibo;
    return SituacaoLocal::OutrosArquivos;
}

bool ReciboPresente(const DestinoGravacao& destino)
{
    const QStringList entradas = Entradas(destino.pasta);
    return std::any_of(entradas.cbegin(), entradas.cend(),
                       [&](const QString& nome) { return NomeReciboDe(nome, destino.nomeArquivo); });
}

QString ExcluiArquivosMesmoNome(const DestinoGravacao& destino)
{
    // With no ".dec" present, nothing is deleted.
    if (!QFileInfo::exists(destino.arquivo))
        return {};
    const QString base = QFileInfo(destino.nomeArquivo).completeBaseName();
    const QDir pasta(destino.pasta);
    // completeBaseName drops only the last suffix ("A.dec" gives "A"); the pattern matches exactly
    // three characters, files only, case sensitive.
    const QStringList mesmoNome =
        pasta.entryList({base + QStringLiteral(".???")}, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    for (const QString& nome : mesmoNome) {
        if (nome == destino.nomeArquivo)
            continue;
        QFile arquivo(pasta.filePath(nome));
        // Stops at the first failure; files already removed stay removed.
        if (!arquivo.remove())
            return arquivo.errorString();
    }
    return {};
}
