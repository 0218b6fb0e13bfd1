#pragma once
// Which files of a folder the import offers.
// Names are compared in upper case; paths keep their case, since the file
// system tells case apart.
#include <QString>
#include <QStringList>

// A delivery file name: 14 digits, any character, "TAVO-"; an older
// 12-digit name with "9" at position 10 ending in 0, 1 or 2; a name ending
// in "DEC" or "ORX"; "TAVO" + the exercise year + ".TXT"; "TAVOMENSAL.TXT".
bool NomeImportavel(const QString& nome, const QString& anoExercicio);

// The importable regular files of the folder, sorted by name.
QStringList ArquivosImportaveis(const QString& pasta, const QString& anoExercicio);
