/*
 * Builds the progress window of the verification, which has no cancel button, and runs
 * VerificaPendencias inside it with the window's Progresso, handing back its result.
 */
#include "frmEscala.h"

#include "AjudaContexto.h"
#include "ContextosAjuda.h"
#include <QProgressBar>

frmEscala::frmEscala(const QSqlDatabase& banco, qint64 idDeclaracao, QWidget* pai)
    : JanelaProgresso(QStringLiteral("Verificação de Pendências"), QStringLiteral("Verificando Pendências da Declaração"),
                      pai)
    , m_banco(banco)
    , m_idDeclaracao(idDeclaracao)
{
    setObjectName(QStringLiteral("frmEscala"));
    AjudaContexto::define(this, ContextoAjuda::Pendencias);
    barra()->setObjectName(QStringLiteral("ProEscala"));
    semCancelar();
}

ResultadoVerificacao frmEscala::Verifica()
{
    ResultadoVerificacao resultado;
    // resultado keeps its defaults, with concluida false, unless executa calls the lambda.
    executa([&](Progresso& progresso) { resultado = VerificaPendencias(m_banco, m_idDeclaracao, progresso); });
    return resultado;
}
