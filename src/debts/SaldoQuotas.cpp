/*
 * Applies a change to the quota option. A newly checked option first either informs, when the debt
 * has no credits, or asks to delete its credits, and the option is dropped on refusal or on a
 * failed delete.
 */
#include "SaldoQuotas.h"

#include "MotivosGravacao.h"
#include "RetornaDados.h"
#include "ValorDebito.h"

bool MarcaSaldoQuotas(Mensageiro& mensagens, const QSqlDatabase& banco, const QString& mofg, qint64 idDebito,
                      bool marcado, bool guardado, const QString& modo)
{
    bool emQuotas = marcado;
    if (marcado && !guardado) {
        if (ContaCreditosDebito(banco, idDebito) == 0)
            mensagens.Mensagem(QStringLiteral("001520"), Estilo::Informacao, {RetornaMesPrazo(banco, mofg)}, modo);
        else if (mensagens.Mensagem(QStringLiteral("002310"), Estilo::SimNao | Estilo::Pergunta, {}, modo).resposta
                     != Resposta::Sim
                 || !GravaRepetindo(mensagens,
                                    [&](QSqlError* erro) { return ApagaCreditosDebito(banco, idDebito, erro); }))
            emQuotas = false;
    }
    // The flag is written only when it changes; if the write still fails after any retries, the
    // stored state is returned as the one the option must show.
    if (emQuotas != guardado
        && !GravaRepetindo(mensagens,
                           [&](QSqlError* erro) { return GravaSaldoQuotas(banco, idDebito, emQuotas, erro); }))
        return guardado;
    return emQuotas;
}
