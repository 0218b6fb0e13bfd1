#pragma once
// The header, written last at byte 1: it carries ValorControle, the
// control number made from it and the summary amounts, and its checksum
// seals the file from outside the chain.
#include "GravadorEntrega.h"

#include <QSqlDatabase>

bool Header_Gravar(GravadorEntrega& gravador, const QSqlDatabase& banco, const DeclaracaoEntrega& declaracao);
