/*
 * Lets the user pick declarations in the grid, or takes the open one, and hands them to a modal
 * frmConfirmaGerar batch that verifies and writes each. When a batch returns, the grid's selection
 * is cleared and atualizaOk runs. Closing through done first empties ERRO.
 */
#include "frmGerar_Decla.h"

#include "ComandosBanco.h"
#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "frmConfirmaGerar.h"
#include "GradeDeclaracoes.h"

frmGerar_Decla::frmGerar_Decla(const ContextoJanela& contexto)
    : JanelaEscolhaDeclaracoes(contexto.estado.BancoDados, QStringLiteral("grdAbrir"),
                               QStringLiteral("Selecionar as declarações a serem gravadas:"), ContextoAjuda::GravarDeclaracao,
                               contexto.pai)
    , m_contexto(contexto)
{
    setObjectName(QStringLiteral("frmGerar_Decla"));
    setWindowTitle(QStringLiteral("Gravar Declaração para Entrega à ORX"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void frmGerar_Decla::GravaDeclaracaoAberta()
{
    // An id of 0 means no declaration is open; nothing is written, but the window still closes as
    // Accepted.
    const qint64 aberta = m_contexto.estado.DeclaracaoAtual.IdDeclaracao;
    if (aberta != 0)
        grava({aberta});
    done(QDialog::Accepted);
}

void frmGerar_Decla::done(int resultado)
{
    QSqlError erro;
    // The delete is retried while it fails and RepeteAposErro returns true; once that returns
    // false, the window closes anyway.
    while (!ExecutaComando(m_contexto.estado.BancoDados, QStringLiteral("DELETE FROM ERRO"), {}, &erro)
           && RepeteAposErro(m_contexto.mensagens, erro)) {
    }
    JanelaModal::done(resultado);
}

void frmGerar_Decla::ok()
{
    grava(grade->selecionados());
}

void frmGerar_Decla::grava(const QList<qint64>& declaracoes)
{
    if (declaracoes.isEmpty())
        return;
    // The batch gets a copy of the context with this window as parent, so m_contexto keeps its own
    // parent.
    ContextoJanela contexto = m_contexto;
    contexto.pai = this;
    frmConfirmaGerar lote(contexto, declaracoes);
    lote.exec();
    // Runs after exec returns, whatever the batch did.
    grade->clearSelection();
    atualizaOk();
    grade->setFocus();
}
