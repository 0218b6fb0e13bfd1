#include "RegistroMes.h"

#include "CopiaDebitosNova.h"
#include "EstadoPrograma.h"
#include "RegistroFichas.h"
#include "frmNova.h"

void RegistraMes(RegistroComandos& comandos)
{
    comandos.registra(QStringLiteral("Nova"), [](const ContextoJanela& c) {
        CopiaDebitosNova debitos(c.estado.BancoDados, c.mensagens, c.pai);
        frmNova janela(c.estado, c.mensagens, c.pai, &debitos);
        janela.exec();
        return janela.DeclaracaoCriada();
    });
}
