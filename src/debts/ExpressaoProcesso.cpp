/*
 * Builds an SQLite expression that formats a stored process number in the mask for its length, so
 * a query can show it masked without formatting it in code.
 */
#include "ExpressaoProcesso.h"

#include "RegrasFichaCredito.h"

#include <QStringList>

namespace {

// The mask's runs of digits become substrings of the column, its other
// characters literals between them.
QString aplicaMascara(const QString& coluna, const QString& mascara)
{
    QStringList partes;
    // substr counts from 1.
    int posicao = 1;
    for (qsizetype i = 0; i < mascara.size();) {
        qsizetype fim = i;
        if (mascara[i] == QLatin1Char('9')) {
            while (fim < mascara.size() && mascara[fim] == QLatin1Char('9'))
                ++fim;
            // A mask "99.9" on column c gives substr(c, 1, 2) || '.' || substr(c, 3, 1).
            partes << QStringLiteral("substr(%1, %2, %3)").arg(coluna).arg(posicao).arg(fim - i);
            posicao += static_cast<int>(fim - i);
        } else {
            while (fim < mascara.size() && mascara[fim] != QLatin1Char('9'))
                ++fim;
            partes << QLatin1Char('\'') + mascara.mid(i, fim - i) + QLatin1Char('\'');
        }
        i = fim;
    }
    return partes.join(QStringLiteral(" || "));
}

} // namespace

QString ExpressaoProcesso(const QString& coluna)
{
    QString casos;
    // Lengths other than these five fall to ELSE, which returns the column unchanged.
    for (const int digitos : {17, 20, 21, 23, 24})
        casos += QStringLiteral(" WHEN %1 THEN %2").arg(digitos).arg(aplicaMascara(coluna, MascaraProcesso(digitos)));
    return QStringLiteral("CASE length(%1)%2 ELSE %1 END").arg(coluna, casos);
}
