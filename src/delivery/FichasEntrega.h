#pragma once
// R01 and the sheet records in dictionary order: the company and the
// representative, each month debt with its credits, each previous-quarter
// debt with its credits, its quotas and their credits.
#include "AvancoGravacao.h"
#include "GravadorEntrega.h"
#include "LayoutEntrega.h"
#include "TotaisDeclaracao.h"

#include <QSqlDatabase>

// fichas is the whole dictionary, its first row sheet 01. Progress goes
// from 5 after R01 and grows by a hundredth of each sheet's rows, up to 90.
// Each debt written is added to totais.
bool Grava_FICHA_ORX(GravadorEntrega& gravador, const QSqlDatabase& banco, const DeclaracaoEntrega& declaracao,
                     const QVector<FichaLayout>& fichas, AvancoGravacao& avanco, TotaisEntrega& totais);
