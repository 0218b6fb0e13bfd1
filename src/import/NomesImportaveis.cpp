/*
 * Filters a folder's file names by the delivery-name patterns, comparing each name in upper case.
 */
#include "NomesImportaveis.h"

#include <QDir>

#include <algorithm>

namespace {

bool soDigitos(QStringView texto)
{
    return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

} // namespace

bool NomeImportavel(const QString& nome, const QString& anoExercicio)
{
    const QString n = nome.toUpper();
    // The name must have exactly 20 characters: the first 14 are digits, the 15th may be anything,
    // and the last five are "TAVO-".
    if (n.size() == 20 && soDigitos(QStringView(n).left(14)) && n.mid(15) == QLatin1String("TAVO-"))
        return true;
    // The name must be 12 digits; index 9, the tenth character, must be '9', and the last
    // character must be 0, 1 or 2.
    if (n.size() == 12 && soDigitos(n) && n.at(9) == QLatin1Char('9') && QStringLiteral("012").contains(n.back()))
        return true;
    return n.endsWith(QLatin1String("DEC")) || n.endsWith(QLatin1String("ORX"))
        || n == QStringLiteral("TAVO") + anoExercicio + QStringLiteral(".TXT") || n == QLatin1String("TAVOMENSAL.TXT");
}

QStringList ArquivosImportaveis(const QString& pasta, const QString& anoExercicio)
{
    QStringList nomes;
    // Hidden and system files are listed and directories are not. QDir::Name returns the names
    // already sorted.
    const QStringList arquivos = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& nome : arquivos)
        if (NomeImportavel(nome, anoExercicio))
            nomes << nome;
    return nomes;
}
