#pragma once
// Where the transmission program is found: its settings file in the system's
// shared settings folder, and the library file in the folder it names.
#include <QString>

// "lu-meo.ini" in the shared settings folder (QStandardPaths::GenericConfigLocation).
QString ArquivoIniTransmissao();

// The library's file name in the transmission program's folder.
QString NomeBibliotecaTransmissao();

// The value of a key of an INI file, the whole line after "=", trimmed;
// section and key are matched without regard to case. Empty when the file,
// the section or the key is missing.
QString LeValorIni(const QString& arquivo, const QString& secao, const QString& chave);
