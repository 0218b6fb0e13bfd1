#include "PastaDados.h"

#include "Banco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <filesystem>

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
    const QString parcial = saida.fileName();
    saida.close();
    // A hard link takes the name in one step and fails where one exists.
    std::error_code erro;
    std::filesystem::create_hard_link(QFile::encodeName(parcial).toStdString(),
                                      QFile::encodeName(destino).toStdString(), erro);
    if (erro && erro != std::errc::file_exists)
        return destino + QStringLiteral(": ") + QString::fromStdString(erro.message());
    return {};
}

} // namespace

QString PastaOrigemBanco(const QString& pastaPrograma)
{
    const QString semente = QDir(pastaPrograma).filePath(PastaSemente);
    return QFileInfo(semente).isDir() ? semente : pastaPrograma;
}

QString PastaDados(const QString& pastaPrograma)
{
    if (PastaOrigemBanco(pastaPrograma) == pastaPrograma && QFileInfo(pastaPrograma).isWritable())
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
