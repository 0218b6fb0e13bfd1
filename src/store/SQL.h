#pragma once
// The standard SELECT texts with their fixed orderings, on which the delivery
// file, the printouts and the pendency report depend.
#include "ConsultaSQL.h"

// tabela is compared in upper case; chave is the owning row's key; tipo the
// debt kind ("" for any); modo "", "VP", "CVQ" or "IMP"; codigo a revenue,
// legal-nature, activity or state code; idDebitoAtual the current debt (mode CVQ).
// An unknown table or mode gives an empty query.
ConsultaSQL MontaSQLTabela(const QString& tabela, qint64 chave, const QString& tipo = {},
                           const QString& modo = {}, const QString& codigo = {}, qint64 idDebitoAtual = 0);

// One row of MontaSQLTabela("DEBITO", idDeclaracao, tipo) in the group: the
// debt idDebito, or (idDebito 0) the group's first in that order.
ConsultaSQL MontaSQLDebitoDoGrupo(qint64 idDeclaracao, const QString& tipo, const QString& grupo, qint64 idDebito);

// An ORDER BY list with its NULLs where the file puts them: first going up,
// last going down (the server's default is the other way round).
QString OrdemComNulos(const QString& termos);
