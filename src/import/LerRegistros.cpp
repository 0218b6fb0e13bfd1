/*
 * Each reader takes the next record through Obtem_Registro_TXT and passes it on only while its
 * checks left ContinuaLeitura set. R02 and R03 records become declaration data; any other record
 * becomes a sheet.
 */
#include "LerRegistros.h"

#include "ImportaRegistro.h"
#include "RegistroTXT.h"

namespace {

void LeDeclaracao(Importacao& imp)
{
    const QString registro = Obtem_Registro_TXT(imp);
    if (imp.estado.ContinuaLeitura)
        ImportaDeclaracao(imp, registro);
}

} // namespace

void LerR02(Importacao& imp)
{
    LeDeclaracao(imp);
}

void LerR03(Importacao& imp)
{
    LeDeclaracao(imp);
}

void Ler_Registro(Importacao& imp)
{
    const QString registro = Obtem_Registro_TXT(imp);
    if (imp.estado.ContinuaLeitura)
        ImportaFicha(imp, registro);
}
