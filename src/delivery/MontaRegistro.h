#pragma once
// The body of one sheet record, key and fields without the checksum, for
// one row of the sheet's table, shaped by the sheet's layout lines.
#include "LayoutEntrega.h"
#include "LinhaConsulta.h"
#include "MontagemRegistro.h"
#include "Registros.h"

// The key comes from the declaration, the current debt and the current
// quota; the fields from the row's columns, one per line from
// Nu_Pri_Cpo_Layout on, starting at column Nu_Pri_Cpo_Tabela.
MontagemRegistro Monta_Reg_ORX(const FichaLayout& ficha, const LinhaConsulta& linha,
                               const RegistroDeclaracao& declaracao, const RegistroDebito& debito,
                               const RegistroQuota& quota);
