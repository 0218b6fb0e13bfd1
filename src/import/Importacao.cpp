/*
 * Turns a database error into the user's choice and repeats a failed step. TrataErroImportacao
 * maps the answer to retry (1) or give up (0), and ExecutaPasso repeats the step until it succeeds
 * or the user gives up.
 */
#include "Importacao.h"

#include "Mensagens.h"
#include "Transacao.h"

int TrataErroImportacao(Importacao& imp, const QSqlError& erro)
{
    const int resposta = imp.mensagens.TrataErro(erro);
    switch (resposta) {
    case Resposta::Sim:
    case Resposta::Repetir:
        return 1;
    case Resposta::Cancelar:
    case Resposta::Nao:
    case Resposta::Ok:
        return 0;
    default:
        // Any other answer shows the error text and its native code, then gives up.
        imp.mensagens.MensagemLiteral(erro.text() + QStringLiteral(" - ") + erro.nativeErrorCode(), Estilo::Critico);
        return 0;
    }
}

bool ExecutaPasso(Importacao& imp, const std::function<QSqlError()>& passo)
{
    for (;;) {
        const QSqlError erro = ExecutaRecuperavel(imp.banco, passo);
        if (!erro.isValid())
            return true;
        if (TrataErroImportacao(imp, erro) == 0) {
            // Giving up marks the run aborted and stops reading.
            imp.estado.Abortada = true;
            imp.estado.ContinuaLeitura = false;
            return false;
        }
    }
}
