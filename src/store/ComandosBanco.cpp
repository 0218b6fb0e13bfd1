/*
 * Runs changing statements with their bound values, and turns the user's answer to a refusal into
 * a retry choice.
 */
#include "ComandosBanco.h"

#include "Mensagens.h"
#include "Motor.h"

#include <QSqlQuery>

bool ExecutaComando(const QSqlDatabase& banco, const QString& sql, const QVariantList& valores, QSqlError* erro,
                    QVariant* chave)
{
    QSqlQuery q(banco);
    bool ok = false;
    if (valores.isEmpty() && !chave) {
        // Run as it stands: the server prepares no schema change (DROP, CREATE).
        ok = q.exec(sql);
    } else {
        // When prepare fails, ok stays false through the && below, so exec is skipped and
        // lastError reports the prepare failure.
        ok = q.prepare(chave ? MotorDe(banco).insercaoComChave(banco, sql) : sql);
        for (const QVariant& v : valores)
            q.addBindValue(ValorGravavel(v));
        ok = ok && q.exec();
    }
    if (!ok && erro)
        *erro = q.lastError();
    if (ok && chave)
        *chave = ChaveInserida(q);
    return ok;
}

bool RepeteAposErro(Mensageiro& mensagens, const QSqlError& erro)
{
    const int resposta = mensagens.TrataErro(erro);
    // Sim, Repetir and Ok all count as a retry.
    return resposta == Resposta::Sim || resposta == Resposta::Repetir || resposta == Resposta::Ok;
}
