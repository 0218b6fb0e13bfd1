#include "PastaDados.h"

#include "Banco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// Copies through a file beside the target that takes the target's name only
// once complete, and never over a file that appeared meanwhile (a second
// start at the same moment): no start leaves half a database or replaces one.
QString copiaInteiro(const QString& origem, const QString& destino)
{
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        return origem + QStringLiteral(": ") + entrada.errorString();
    QTemporaryFile saida(destino + QStringLiteral(".XXXXXX"));
    if (!saida.open() || saida.write(entrada.readAll()) < 0 || !saida.flush())
        return destino + QStringLiteral(": ") + saida.errorString();
    if (!saida.rename(destino) && !QFileInfo::exists(destino))
        return destino + QStringLiteral(": ") + saida.errorString();
    return {};
}

} // namespace

QString PastaOrigemBanco(const QString& pastaPrograma)
{
    if (QFileInfo::exists(QDir(pastaPrograma).filePath(NomeArquivoBanco)))
        return pastaPrograma;
    return QDir(pastaPrograma).filePath(PastaSemente);
}

QString PastaDados(const QString& pastaPrograma)
{
    const QFileInfo programa(pastaPrograma);
    if (programa.isWritable() && QFileInfo::exists(QDir(pastaPrograma).filePath(NomeArquivoBanco)))
        return pastaPrograma;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/TAVOMensal36");
}

QString PreparaPastaDados(const QString& pastaPrograma, const QString& pastaDados)
{
    if (pastaDados == pastaPrograma)
        return {};
    if (!QFileInfo(pastaDados).isDir()) {
        if (!QDir().mkpath(pastaDados))
            return pastaDados + QStringLiteral(": não foi possível criar a pasta");
        QFile::setPermissions(pastaDados, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QDir origem(PastaOrigemBanco(pastaPrograma));
    const QDir dados(pastaDados);
    for (const QString& nome : {NomeArquivoBanco, NomeArquivoGrupoTrabalho, NomeArquivoContas}) {
        if (QFileInfo::exists(dados.filePath(nome)))
            continue;
        if (const QString erro = copiaInteiro(origem.filePath(nome), dados.filePath(nome)); !erro.isEmpty())
            return erro;
    }
    return {};
}
