#include "SaldoQuotas.h"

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
                 || !ApagaCreditosDebito(banco, idDebito))
            emQuotas = false;
    }
    if (emQuotas != guardado && !GravaSaldoQuotas(banco, idDebito, emQuotas))
        return guardado;
    return emQuotas;
}
