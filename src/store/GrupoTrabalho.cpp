/*
 * Writes, reads and checks the workgroup accounts file: each password is stored as SHA-256 of a
 * random salt plus its UTF-8 text, in tab-separated hex.
 */
#include "GrupoTrabalho.h"

#include "ArquivoInteiro.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

QByteArray HashSenha(const QByteArray& sal, const QString& senha)
{
    // The salt comes first, and changing that order invalidates every stored hash.
    return QCryptographicHash::hash(sal + senha.toUtf8(), QCryptographicHash::Sha256);
}

bool GravaGrupoTrabalho(const QString& caminho, const QVector<Conta>& contas)
{
    QByteArray texto;
    for (const Conta& c : contas) {
        QByteArray sal(16, Qt::Uninitialized);
        // Each write gives every account a fresh salt, so equal passwords store different hashes.
        QRandomGenerator::system()->generate(sal.begin(), sal.end());
        texto += c.usuario.toUtf8() + '\t' + sal.toHex() + '\t' + HashSenha(sal, c.senha).toHex() + '\n';
    }
    if (!GravaArquivoInteiro(caminho, texto))
        return false;
    // Owner read and write only; false when writing or setting permissions fails.
    return QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QVector<ContaArmazenada> LeGrupoTrabalho(const QString& caminho)
{
    QVector<ContaArmazenada> contas;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return contas;
    while (!f.atEnd()) {
        const QList<QByteArray> campos = f.readLine().trimmed().split('\t');
        // Lines without exactly three fields are skipped; a missing file gives no accounts.
        if (campos.size() == 3)
            contas.append({QString::fromUtf8(campos[0]), QByteArray::fromHex(campos[1]),
                           QByteArray::fromHex(campos[2])});
    }
    return contas;
}

bool ContaValida(const QVector<ContaArmazenada>& contas, const Conta& conta)
{
    for (const ContaArmazenada& c : contas)
        if (c.usuario == conta.usuario && c.hash == HashSenha(c.sal, conta.senha))
            return true;
    return false;
}
