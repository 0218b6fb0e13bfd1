/*
 * Lists the volume roots the import window offers and finds which of them holds a given folder. A
 * volume counts as removable only when it is mounted below /media/, /run/media/ or /mnt/.
 */
#include "LocaisImportacao.h"

#include <QDir>
#include <QStorageInfo>

namespace {

bool removivel(const QString& raiz)
{
    for (const char* lugar : {"/media/", "/run/media/", "/mnt/"})
        if (raiz.startsWith(QLatin1String(lugar)) && raiz.size() > int(qstrlen(lugar)))
            return true;
    return false;
}

bool contem(const QString& raiz, const QString& pasta)
{
    const QString r = QDir::cleanPath(raiz);
    const QString p = QDir::cleanPath(pasta);
    // The slash is appended before the prefix test, so "/media/a" is not taken to contain
    // "/media/ab".
    return p == r || p.startsWith(r.endsWith(QLatin1Char('/')) ? r : r + QLatin1Char('/'));
}

} // namespace

QStringList LocaisImportacao(const QString& pastaDados)
{
    QStringList locais{QStorageInfo(pastaDados).rootPath()};
    // When the data folder's volume is unknown its root path is empty, and the file system root
    // takes its place.
    if (locais.first().isEmpty())
        locais.first() = QDir::rootPath();
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && removivel(volume.rootPath()) && !locais.contains(volume.rootPath()))
            locais << volume.rootPath();
    return locais;
}

int LocalDaPasta(const QStringList& locais, const QString& pasta)
{
    int escolhido = -1;
    for (int i = 0; i < locais.size(); ++i)
        if (contem(locais[i], pasta) && (escolhido < 0 || locais[i].size() > locais[escolhido].size()))
            escolhido = i;
    return escolhido;
}
