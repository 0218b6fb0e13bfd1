/*
 * Registers each part of the program with the registries in turn: the declaration and debts parts
 * also register sheets in fichas, while verification, delivery, printing, transmission, import,
 * backup, spreadsheet, month and migration register commands only.
 */
#include "RegistroJanelas.h"

#include "RegistroCopia.h"
#include "RegistroDebitos.h"
#include "RegistroDeclaracao.h"
#include "RegistroEntrega.h"
#include "RegistroFichas.h"
#include "RegistroImportacao.h"
#include "RegistroImpressao.h"
#include "RegistroMes.h"
#include "RegistroMigracao.h"
#include "RegistroPlanilha.h"
#include "RegistroTransmissao.h"
#include "RegistroVerificacao.h"

void RegistraJanelas(RegistroComandos& comandos, RegistroFichas& fichas)
{
    RegistraDeclaracao(comandos, fichas);
    RegistraDebitos(comandos, fichas);
    RegistraVerificacao(comandos);
    RegistraEntrega(comandos);
    RegistraImpressao(comandos);
    RegistraTransmissao(comandos);
    RegistraImportacao(comandos);
    RegistraCopia(comandos);
    RegistraPlanilha(comandos);
    RegistraMes(comandos);
    RegistraMigracao(comandos);
}
