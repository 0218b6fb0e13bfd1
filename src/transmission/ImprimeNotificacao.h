#pragma once
// The notification of the fine for a late delivery, on a page of its own,
// from the "NC" and "VC" lines of the receipt.
#include "ObjetoImpressora.h"
#include "ValoresRecibo.h"

#include <QSqlDatabase>

class Mensageiro;

// Sections 1 to 8 and the numbers of the receipt and of the notification.
// Stops at its next section once the document is cancelled.
void ImprimeNotificacao(ObjetoImpressora& Printer, const ValoresRecibo& v, const QSqlDatabase& banco,
                        const Mensageiro& mensagens);
