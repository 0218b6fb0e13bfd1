#include "TravaPasta.h"

#include <QFile>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TravaPasta::~TravaPasta()
{
    if (m_arquivo >= 0)
        ::close(m_arquivo);
}

bool TravaPasta::reserva(const QString& pasta, const QString& programa)
{
    const QByteArray caminho = QFile::encodeName(pasta + QStringLiteral("/TAVOMensal36.lock"));
    m_dono.clear();
    if (m_arquivo < 0) {
        m_arquivo = ::open(caminho.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // flock needs no write access: a lock file in a folder this user
        // cannot write is still locked through a read-only descriptor.
        const bool somenteLeitura = m_arquivo < 0 && (errno == EACCES || errno == EROFS);
        if (somenteLeitura)
            m_arquivo = ::open(caminho.constData(), O_RDONLY | O_CLOEXEC);
        // A read-only folder without one: no copy can write there (the
        // database's journal could not be made), so none needs keeping out,
        // and the command goes on to tell what cannot be written.
        if (m_arquivo < 0)
            return somenteLeitura && errno == ENOENT;
    }
    // flock belongs to the open file, so a second open in this same process
    // is refused too, as a second copy would be.
    int r;
    while ((r = ::flock(m_arquivo, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (r != 0) {
        char texto[128];
        const ssize_t lidos = ::pread(m_arquivo, texto, sizeof texto, 0);
        if (lidos > 0)
            m_dono = QString::fromUtf8(texto, int(lidos)).trimmed();
        ::close(m_arquivo);
        m_arquivo = -1;
        return false;
    }
    const QByteArray dono = programa.toUtf8() + ' ' + QByteArray::number(qint64(::getpid())) + '\n';
    // The owner line is only for messages: a failure to write it (a
    // read-only descriptor, a full disk) leaves the lock held.
    if (::ftruncate(m_arquivo, 0) == 0)
        (void)::pwrite(m_arquivo, dono.constData(), size_t(dono.size()), 0);
    return true;
}

QString DescreveDono(const QString& dono)
{
    const QStringList partes = dono.split(QLatin1Char(' '));
    bool numero = false;
    if (partes.size() != 2 || partes[1].toLongLong(&numero) <= 0 || !numero)
        return {};
    QString quem;
    if (partes[0] == QLatin1String("tavo"))
        quem = QStringLiteral("ferramenta tavo");
    else if (partes[0] == QLatin1String("TAVOMensal36"))
        quem = QStringLiteral("programa de janelas");
    else
        return {};
    return quem + QStringLiteral(", processo ") + partes[1];
}
