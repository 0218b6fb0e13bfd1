/*
 * Checks a typed state code or CPF and returns the value the field should keep, together with
 * whether it was accepted. A refusal shows a critical message and hands back the earlier good
 * value.
 */
#include "DadosCadastrais.h"

#include "Mensagens.h"
#include "Validacao.h"

namespace DadosCadastrais {

CampoCriticado CriticaUF(Mensageiro& mensagens, const QSqlDatabase& banco, const QString& digitado,
                         const QString& ultimoValido)
{
    // The state code is uppercased before the lookup, so "sp" is checked and kept as "SP".
    const QString uf = digitado.trimmed().toUpper();
    if (uf.isEmpty() || Validacao::ExisteUF(banco, uf))
        return {uf, true};
    mensagens.Mensagem(QStringLiteral("999992"), Estilo::Critico);
    return {ultimoValido, false};
}

CampoCriticado CriticaCPF(Mensageiro& mensagens, const QString& digitado, const QString& gravado,
                          bool representante)
{
    const QString cpf = digitado.trimmed();
    if (cpf.isEmpty())
        return {cpf, true};
    if (!Validacao::ValidaCPF(cpf)) {
        mensagens.Mensagem(QStringLiteral("001080"), Estilo::Critico);
        return {gravado, false};
    }
    // This notice is only informative: the new CPF is still accepted.
    if (representante && !gravado.trimmed().isEmpty() && cpf != gravado.trimmed())
        mensagens.Mensagem(QStringLiteral("001110"), Estilo::Informacao);
    return {cpf, true};
}

} // namespace DadosCadastrais
