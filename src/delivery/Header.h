#pragma once
// The header, written last at byte 1: it carries ValorControle, the
// control number made from it and the summary amounts, and its checksum
// seals the file from outside the chain.
#include "GravadorEntrega.h"
#include "TotaisDeclaracao.h"

// totais are those of the sheets just written.
bool Header_Gravar(GravadorEntrega& gravador, const DeclaracaoEntrega& declaracao, const TotaisEntrega& totais);
