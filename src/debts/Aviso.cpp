/*
 * Shows a finding: a literal box when codigo is empty, otherwise the catalogue message with its
 * arguments, and returns the answer.
 */
#include "Aviso.h"

int MostraAviso(Mensageiro& mensagens, const Aviso& aviso, const std::optional<QString>& modo)
{
    if (aviso.codigo.isEmpty())
        return mensagens.MensagemLiteral(aviso.literal, aviso.estilo);
    return mensagens.Mensagem(aviso.codigo, aviso.estilo, aviso.argumentos, modo).resposta;
}
