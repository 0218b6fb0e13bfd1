#pragma once
// The trailer: R01's identification and the count of records from the
// header to itself. Its running checksum becomes ValorControle.
#include "GravadorEntrega.h"

inline constexpr int TamanhoTrailler = 102;

bool Trailler_Gravar(GravadorEntrega& gravador);
