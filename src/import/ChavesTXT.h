#pragma once
// CHAVES_TXT: the keys of the records an import has stored, for its
// duplicate check. The run keeps them in a hash set and writes the table at
// its end.
#include "Importacao.h"

#include <QSqlError>
#include <QString>

// R02 and R03: the first 31 characters and 39 "0"; sheet records: the
// first 70 characters; trimmed either way.
QString ChaveRegistroTXT(const QString& registro);

void GravaChaveTXT(Importacao& imp, const QString& registro);
// 1 when the key was already stored in this run, else 0.
int VerificaDuplicataTXT(const Importacao& imp, const QString& chave);

// Empties CHAVES_TXT and writes the run's keys under idDeclaracao.
QSqlError EscreveChavesTXT(const QSqlDatabase& banco, qint64 idDeclaracao, const QSet<QString>& chaves);
