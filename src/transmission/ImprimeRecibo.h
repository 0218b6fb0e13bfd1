#pragma once
// The delivery receipt, and after it the notification of a late delivery,
// drawn with the print primitives from what LerRecibo gathered.
#include "ObjetoImpressora.h"
#include "ValoresRecibo.h"

#include <QSqlDatabase>

class Mensageiro;

// The receipt page: title, declaration, legal text, representative,
// reception and totals. Stops at its next block once the document is cancelled.
void ImprimeRecibo(ObjetoImpressora& Printer, const ValoresRecibo& v, const QSqlDatabase& banco,
                   const Mensageiro& mensagens);

// The whole printout: the receipt, the notification page when the receipt
// carries one, and the end of the document.
Relatorio RelatorioRecibo(const ValoresRecibo& v, const QSqlDatabase& banco, const Mensageiro& mensagens);
