#include "Ouro.h"

#include <QFile>

namespace {

QString caminhoOuro(const QString& arquivoOuro)
{
    return QStringLiteral(TAVO_TESTS_DIR "/") + arquivoOuro;
}

qsizetype primeiraDiferenca(const QByteArray& a, const QByteArray& b)
{
    // When one array is a prefix of the other, the first difference is the shorter length: "abc"
    // against "ab" gives 2.
    const qsizetype comum = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < comum; ++i)
        if (a[i] != b[i])
            return i;
    return comum;
}

} // namespace

bool ConfereOuro(const QByteArray& atual, const QString& arquivoOuro, QString* diferenca)
{
    const QString caminho = caminhoOuro(arquivoOuro);
    QFile ouro(caminho);
    const bool existe = ouro.open(QIODevice::ReadOnly);
    const QByteArray esperado = existe ? ouro.readAll() : QByteArray();
    if (existe && esperado == atual) {
        QFile::remove(caminho + QStringLiteral(".atual"));
        return true;
    }
    QFile saida(caminho + QStringLiteral(".atual"));
    if (saida.open(QIODevice::WriteOnly))
        saida.write(atual);
    if (diferenca) {
        *diferenca = existe ? QStringLiteral("%1 differs from the golden file at byte %2 (%3 vs %4 bytes); actual written to %5")
                                  .arg(arquivoOuro)
                                  .arg(primeiraDiferenca(esperado, atual))
                                  .arg(esperado.size())
                                  .arg(atual.size())
                                  .arg(saida.fileName())
                            : QStringLiteral("golden file %1 is missing; actual written to %2").arg(caminho, saida.fileName());
    }
    return false;
}
