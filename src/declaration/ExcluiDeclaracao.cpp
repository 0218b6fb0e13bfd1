/*
 * Deletes one declaration inside a transaction. Once the commit succeeds, it clears the program's
 * open declaration and debt if they were that declaration.
 */
#include "ExcluiDeclaracao.h"

#include "ComandosBanco.h"
#include "EstadoPrograma.h"
#include "Transacao.h"


namespace {

bool excluiLinha(const QSqlDatabase& banco, const QVariant& idDeclaracao, QSqlError* erro)
{
    return ExecutaComando(banco, QStringLiteral("DELETE FROM DECLARACAO WHERE Id_Declaracao = ?"), {idDeclaracao}, erro);
}

} // namespace

bool ExcluiDeclaracao(EstadoPrograma& estado, qint64 idDeclaracao, QSqlError* erro)
{
    Transacao transacao(estado.BancoDados);
    if (!excluiLinha(estado.BancoDados, idDeclaracao, erro) || !transacao.confirma())
        return false;
    // This is reached only after a successful commit, so a failed delete leaves the open
    // declaration untouched.
    if (estado.DeclaracaoAtual.IdDeclaracao == idDeclaracao) {
        LimpaDeclaracao(estado.DeclaracaoAtual);
        LimpaDebito(estado.DebitoAtual);
    }
    return true;
}
