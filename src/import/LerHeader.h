#pragma once
// The header record: its length and position, its 21 field checks and the
// identification it shows.
#include "Importacao.h"

#include <QString>

void LerHeader(Importacao& imp);
// Writes one error row per failing field; also sets ContinuaLeitura.
bool Critica_Header(Importacao& imp, const QString& header);
// The labels' texts of an identification read from a record: the CNPJ
// masked, the month written out when it is digits, "Original" or
// "Retificadora", the situation's name, the event date DDMMAAAA masked.
IdentificacaoImportada MontaIdentificacao(const QSqlDatabase& banco, const QString& cnpj, const QString& mes,
                                          const QString& tipo, const QString& situacao, const QString& evento);
// Shows the header's identification in the import window.
void MostraDadosHeader(Importacao& imp);
