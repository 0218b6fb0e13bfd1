/*
 * Locates the transmission program's settings file and picks its library file name for the
 * platform at compile time. It reads single INI values with a plain line-by-line scan.
 */
#include "IniTransmissao.h"

#include <QFile>
#include <QStandardPaths>

QString ArquivoIniTransmissao()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/lu-meo.ini");
}

QString NomeBibliotecaTransmissao()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("PORDO21.dll");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("PORDO21.dylib");
#else
    return QStringLiteral("PORDO21.so");
#endif
}

// Each section header switches naSecao on or off, so keys are matched only under the last header
// that matched. The first matching key wins. Lines with "=" first, or with none, are skipped, and
// the value is not unquoted.
QString LeValorIni(const QString& arquivo, const QString& secao, const QString& chave)
{
    QFile ini(arquivo);
    if (!ini.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool naSecao = false;
    while (!ini.atEnd()) {
        const QString linha = QString::fromLocal8Bit(ini.readLine()).trimmed();
        if (linha.startsWith('[') && linha.endsWith(']')) {
            naSecao = linha.mid(1, linha.size() - 2).trimmed().compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype igual = linha.indexOf('=');
        if (naSecao && igual > 0 && linha.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    return {};
}
