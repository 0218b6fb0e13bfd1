#pragma once
// The receipt section after the trailer: receipt header, REC001, REC002,
// REC003 and R9, continuing the running checksum. Their lengths come from
// the five dictionary rows given, in that order.
#include "GravadorEntrega.h"
#include "LayoutEntrega.h"
#include "TotaisRecibo.h"

// totais are those of the sheets written.
bool Recibo_Gravar(GravadorEntrega& gravador, const DeclaracaoEntrega& declaracao, const TotaisRecibo& totais,
                   const QVector<FichaLayout>& fichasRecibo);
