#pragma once
// The data folder: where every file the program writes lives (database,
// accounts, written declarations, receipts, the lock, the first place
// offered for backups). A program folder that can be written and holds no
// seed (a build folder) is its own data folder. An installed program folder
// holds the seed in a folder of its own and is read-only, so each user
// works in $XDG_DATA_HOME/TAVOMensal36, made from that seed at the first
// start; so does the user of a program folder that cannot be written.
// Start-up asks once and keeps the answer in EstadoPrograma::PastaDados.
#include <QString>

inline const QString NomeArquivoBanco = QStringLiteral("TAVOMensal36.mdb");
// The seed's folder inside an installed program folder.
inline const QString PastaSemente = QStringLiteral("semente");

// The folder that holds the database as delivered: the program folder's seed
// folder when it has one, else the program folder itself.
QString PastaOrigemBanco(const QString& pastaPrograma);

// The data folder for a program folder; nothing is made here.
QString PastaDados(const QString& pastaPrograma);

// Makes a data folder other than the program folder (readable by its owner
// only) and copies into it the delivered files it lacks: the database, the
// workgroup file and the accounts setting. An existing file is never
// touched. Empty when done, else the reason.
QString PreparaPastaDados(const QString& pastaPrograma, const QString& pastaDados);
