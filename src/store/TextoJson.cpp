/*
 * Escapes text for statements that carry many values at once: as JSON strings inside documents, or
 * as SQL string literals.
 */
#include "TextoJson.h"

#include <QSqlDriver>
#include <QSqlField>

void AcrescentaTextoJson(QString& json, QStringView texto)
{
    json += u'"';
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        // Ordinary characters are only skipped here; the pending run is copied in one piece when
        // an escape or the end of the text is reached.
        if (c >= 0x20 && c != u'"' && c != u'\\')
            continue;
        json += texto.sliced(inicio, i - inicio);
        if (c < 0x20)
            json += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
        else {
            json += u'\\';
            json += QChar(c);
        }
        inicio = i + 1;
    }
    json += texto.sliced(inicio);
    json += u'"';
}

QString LiteralTexto(const QSqlDriver* driver, const QString& texto)
{
    if (!texto.contains(u'\'') && !texto.contains(u'\\'))
        return u'\'' + texto + u'\'';
    QSqlField campo{QString(), QMetaType(QMetaType::QString)};
    campo.setValue(texto);
    return driver->formatValue(campo);
}
