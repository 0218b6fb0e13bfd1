#pragma once
// The places the import window offers instead of drives: the root of the
// data folder's volume, the removable volumes mounted now, and folders the user
// picked. Paths keep their case.
#include <QString>
#include <QStringList>

// The data folder's volume root first, then the ready volumes mounted where
// removable media are.
QStringList LocaisImportacao(const QString& pastaDados);

// The place that holds the folder: the longest place root it lies in; -1
// when none does.
int LocalDaPasta(const QStringList& locais, const QString& pasta);
