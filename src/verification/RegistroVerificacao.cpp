#include "RegistroVerificacao.h"

#include "DestinoPendencia.h"
#include "EstadoPrograma.h"
#include "MDITavo.h"
#include "PainelNavegacao.h"
#include "RegistroFichas.h"
#include "frmEscala.h"
#include "frmVerifica.h"

void AbreLugarPendencia(const ContextoJanela& c, const LinhaPendencia& linha)
{
    auto* principal = qobject_cast<MDITavo*>(c.pai);
    if (!principal)
        return;
    EstadoPrograma& estado = c.estado;
    const DestinoPendencia destino = LocalizaPendencia(estado.BancoDados, estado.DeclaracaoAtual.IdDeclaracao, linha);
    if (destino.existe) {
        TornaDestinoCorrente(estado, destino);
        if (principal->painel()->AbreFicha(destino.pasta, destino.grupo, destino.ficha))
            return;
    }
    c.mensagens.MensagemLiteral(TextoLugarInexistente, Estilo::Informacao);
}

namespace {

bool verificar(const ContextoJanela& c)
{
    EstadoPrograma& estado = c.estado;
    if (estado.DeclaracaoAtual.IdDeclaracao == 0)
        return false;
    frmEscala escala(estado.BancoDados, estado.DeclaracaoAtual.IdDeclaracao, c.pai);
    const ResultadoVerificacao resultado = escala.Verifica();
    if (!resultado.concluida) {
        if (resultado.erro.isValid())
            c.mensagens.TrataErro(resultado.erro);
        else
            c.mensagens.MensagemLiteral(resultado.mensagem, Estilo::Exclamacao);
        return false;
    }
    estado.QtdErros = resultado.QtdErros;
    estado.QtdAvisos = resultado.QtdAvisos;
    if (resultado.linhas == 0) {
        c.mensagens.Mensagem(QStringLiteral("000110"), Estilo::Informacao);
        return false;
    }
    frmVerifica lista(c, true);
    lista.exec();
    if (lista.LugarEscolhido())
        AbreLugarPendencia(c, *lista.LugarEscolhido());
    return false;
}

} // namespace

void RegistraVerificacao(RegistroComandos& comandos)
{
    comandos.registra(QStringLiteral("Verificar"), verificar);
}
