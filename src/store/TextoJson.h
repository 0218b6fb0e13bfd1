#pragma once
// Texts written into the documents (JSON, array literals) that carry many
// values to the database in one statement.
#include <QString>
#include <QStringView>

class QSqlDriver;

// Appends the text as a JSON string: quotes, backslashes and control
// characters escaped, plain runs copied whole.
void AcrescentaTextoJson(QString& json, QStringView texto);

// The text (a document) as an SQL string literal. Without a quote or a backslash
// nothing in it needs escaping under any server setting; otherwise the
// driver quotes it.
QString LiteralTexto(const QSqlDriver* driver, const QString& texto);
