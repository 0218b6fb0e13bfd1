#pragma once
// A click on the option "O saldo deste débito será dividido em duas ou três
// quotas": informs or asks, removes the debt's credits when the user agrees,
// and stores the option.
#include "Mensagens.h"

#include <QSqlDatabase>

// marcado: the option's new state; guardado: In_saldo_quotas as stored. The
// state the option must show (and the debt now holds). A failed write is
// shown through TrataErro and may be retried.
bool MarcaSaldoQuotas(Mensageiro& mensagens, const QSqlDatabase& banco, const QString& mofg, qint64 idDebito,
                      bool marcado, bool guardado, const QString& modo);
