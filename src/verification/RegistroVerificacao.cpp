/*
 * Registers "Verificar" with one ListaGuardada shared by every invocation through the shared_ptr
 * the lambda captures. Each invocation reuses the saved counts when the declaration id matches and
 * a freshly computed digest equals the saved one. Otherwise it runs the verification behind
 * frmEscala and saves a new digest. It then shows frmVerifica at the saved position and opens the
 * place chosen there.
 */
#include "RegistroVerificacao.h"

#include "AbreLugarPendencia.h"
#include "EstadoPrograma.h"
#include "MarcaPendencias.h"
#include "RegistroFichas.h"
#include "frmEscala.h"
#include "frmVerifica.h"

#include <memory>

namespace {

// The list of the last verification, kept while what it depends on stays as it was.
struct ListaGuardada {
    qint64 idDeclaracao = 0;
    QByteArray marca;
    qint64 QtdErros = 0;
    qint64 QtdAvisos = 0;
    PosicaoLista posicao;
};

bool listaAtual(const EstadoPrograma& estado, const ListaGuardada& guardada)
{
    // The digest is recomputed on each invocation, so any change to the declaration's rows,
    // TRIBUTO or ERRO forces a new verification.
    return guardada.idDeclaracao == estado.DeclaracaoAtual.IdDeclaracao && !guardada.marca.isEmpty()
        && MarcaPendencias(estado.BancoDados, guardada.idDeclaracao) == guardada.marca;
}

// Runs the verification behind frmEscala; false when it did not conclude or
// found nothing (each said so).
bool verificaDeNovo(const ContextoJanela& c, ListaGuardada& guardada)
{
    EstadoPrograma& estado = c.estado;
    // Cleared first, so a failed or empty run leaves no old list to be reused.
    guardada = {};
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
    // With no rows, the counts still reach estado, but the list is not shown and nothing is kept.
    if (resultado.linhas == 0) {
        c.mensagens.Mensagem(QStringLiteral("000110"), Estilo::Informacao);
        return false;
    }
    // Without a digest the list is simply verified again next time.
    guardada = {estado.DeclaracaoAtual.IdDeclaracao, MarcaPendencias(estado.BancoDados, estado.DeclaracaoAtual.IdDeclaracao),
                resultado.QtdErros, resultado.QtdAvisos, {}};
    return true;
}

bool verificar(const ContextoJanela& c, ListaGuardada& guardada)
{
    EstadoPrograma& estado = c.estado;
    if (estado.DeclaracaoAtual.IdDeclaracao == 0)
        return false;
    if (listaAtual(estado, guardada)) {
        estado.QtdErros = guardada.QtdErros;
        estado.QtdAvisos = guardada.QtdAvisos;
    } else if (!verificaDeNovo(c, guardada)) {
        return false;
    }
    frmVerifica lista(c, true, guardada.posicao);
    lista.exec();
    // The position is saved on every exit, so reopening an unchanged list returns to the same row.
    guardada.posicao = lista.posicao();
    if (lista.LugarEscolhido())
        AbreLugarPendencia(c, *lista.LugarEscolhido());
    return false;
}

} // namespace

void RegistraVerificacao(RegistroComandos& comandos)
{
    auto guardada = std::make_shared<ListaGuardada>();
    comandos.registra(QStringLiteral("Verificar"), [guardada](const ContextoJanela& c) { return verificar(c, *guardada); });
}
