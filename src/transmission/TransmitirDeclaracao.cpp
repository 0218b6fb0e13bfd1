/*
 * Hands one delivery file to the transmission library through EnviaDeclaracao and turns the result
 * into what the user sees. Every box carries the caller's description and then the library's text.
 * Only a delivery the library counts as transmitted returns true.
 */
#include "TransmitirDeclaracao.h"

#include "EnvioDeclaracao.h"
#include "IniTransmissao.h"
#include "Mensagens.h"
#include "RegistroFichas.h"
#include "Servicos.h"
#include "frmRecNet.h"

#include <QWidget>

namespace {

const QString Paragrafo = QStringLiteral("\n\n");

} // namespace

bool TransmitirDeclaracao(const ContextoJanela& contexto, BibliotecaTransmissao& biblioteca, const QString& arquivo,
                          QWidget* janela, const QString& descricao, int modo)
{
    Mensageiro& mensagens = contexto.mensagens;
    // Kept alive for the whole call, so every box shown below gets this title.
    const TituloMensagens titulo(mensagens, QStringLiteral("Transmitir via Internet"));
    const EnvioDeclaracao envio = EnviaDeclaracao(biblioteca, ArquivoIniTransmissao(), arquivo,
                                                  janela ? janela->effectiveWinId() : 0, modo);
    switch (envio.situacao) {
    case SituacaoEnvio::SemPrograma: {
        frmRecNet aviso(contexto.servicos.abrePagina, janela);
        aviso.exec();
        return false;
    }
    case SituacaoEnvio::NaoCarregada:
        mensagens.MensagemLiteral(descricao + Paragrafo
                                      + QStringLiteral("O programa de transmissão não pôde ser carregado (%1). "
                                                       "A DECLARAÇÃO NÃO FOI TRANSMITIDA.")
                                            .arg(envio.mensagem),
                                  Estilo::Critico);
        return false;
    // A delivery refused because an original was already received ends in one of two texts. A
    // "yes" tells the user to write an amendment; a "no" reports the failure.
    case SituacaoEnvio::JaEntregue: {
        const int resposta =
            mensagens.MensagemLiteral(descricao + Paragrafo + envio.mensagem, Estilo::SimNao | Estilo::Pergunta);
        mensagens.MensagemLiteral(
            descricao + Paragrafo
                + (resposta == Resposta::Sim
                       ? QStringLiteral("Grave uma declaração retificadora e faça a transmissão")
                       : QStringLiteral("ERRO! A DECLARAÇÃO NÃO FOI TRANSMITIDA. Já foi entregue declaração original "
                                        "para este CNPJ.")),
            resposta == Resposta::Sim ? Estilo::Informacao : Estilo::Critico);
        return false;
    }
    case SituacaoEnvio::Transmitida:
        mensagens.MensagemLiteral(descricao + Paragrafo + envio.mensagem, Estilo::Informacao);
        return true;
    // A refusal leaves the switch and is shown with the library's reason below.
    case SituacaoEnvio::Recusada:
        break;
    }
    mensagens.MensagemLiteral(descricao + Paragrafo + envio.mensagem, Estilo::Exclamacao);
    return false;
}
