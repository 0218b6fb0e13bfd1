#pragma once
// The file seam of backup and restore: everything the run does to folders
// and files goes through here, so that a test can play a full disk or a
// write error. Failures are the run-time error numbers MensagemErroDisco maps.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class DiscoCopia {
public:
    virtual ~DiscoCopia() = default;
    // Free and total bytes of the volume holding the path; nullopt when it
    // cannot be read.
    struct Espaco {
        qint64 livre = 0;
        qint64 total = 0;
    };
    virtual std::optional<Espaco> EspacoLivre(const QString& caminho);
    virtual bool existePasta(const QString& pasta);
    // 0, or the error number.
    virtual int criaPasta(const QString& pasta);
    // Removes the folder only when it holds nothing.
    virtual void removePastaVazia(const QString& pasta);
    // The names in the folder matching the backup pattern, case-insensitive.
    virtual QStringList arquivos(const QString& pasta, const QString& padrao);
    virtual qint64 tamanho(const QString& caminho);
    // The whole file, or nullopt with the error number. A file over the
    // bound of outside files (LeituraLimitada) is not read: error 1000, a
    // damaged file.
    virtual std::optional<QByteArray> le(const QString& caminho, int& erro);
    // At most the first bytes of the file, or nullopt with the error number.
    virtual std::optional<QByteArray> leInicio(const QString& caminho, qint64 bytes, int& erro);
    // Writes beside the target and renames over it only once complete, so a
    // failure leaves an earlier file as it was. 0, or the error number.
    virtual int grava(const QString& caminho, const QByteArray& bytes);
};

// The first place the backup windows offer: the root of the database's
// volume, or the database's own folder when that root cannot be written
// (the data folder of a user of an installed program).
QString PastaInicialCopia(const QString& pastaBanco);

// The written mapping of a system error (errno) to the run-time numbers:
// no room 61, denied 70, read-only 75, missing file 53, missing path 76,
// bad name 64, device not ready 71, other input/output 57.
constexpr int ErroArquivoCorrompido = 1000;
int ErroDoSistema(int numeroSistema);
