#pragma once
// R01, the initial data, written at PosicaoGravacao with the length of the
// dictionary's sheet 01.
#include "GravadorEntrega.h"
#include "LayoutEntrega.h"

bool R01_Gravar_DadosIniciais(GravadorEntrega& gravador, const DeclaracaoEntrega& declaracao,
                              const FichaLayout& ficha01);
