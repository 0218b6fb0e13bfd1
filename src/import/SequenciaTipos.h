#pragma once
// The order rules of the records: SequenciaTipos keeps the codes of the
// header, R01, R02, R03, the previous and the current record.
#include "Importacao.h"

#include <QString>

// The code the header leaves in SequenciaTipos (the last 2 characters of "TAV").
inline const QString CodigoHeader = QStringLiteral("AV");

// Appends while the text holds at most 4 codes, or exactly 5; once full
// (6 codes) the last code moves one slot back and the new one takes its place.
void AcrescentaSequencia(QString& sequencia, const QString& codigo);
// The number of 2-character slots equal to codigo.
int ContaTipoRegistro(const QString& sequencia, const QString& codigo);

// Every order rule for the record of code codigo (its code is already in
// SequenciaTipos); a failure writes its error or shows its box and stops
// the reading.
bool Critica_Sequencia(Importacao& imp, const QString& codigo);
