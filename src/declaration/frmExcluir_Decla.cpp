/*
 * Lets the user pick declarations to delete. &OK passes the chosen rows to a confirmation dialog
 * and adds up what it reports as deleted. It then reloads the grid and closes the window once no
 * rows remain.
 */
#include "frmExcluir_Decla.h"

#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "frmConfirmaExclusao.h"
#include "GradeDeclaracoes.h"


frmExcluir_Decla::frmExcluir_Decla(EstadoPrograma& estado, Mensageiro& mensagens, QWidget* pai)
    : JanelaEscolhaDeclaracoes(estado.BancoDados, QStringLiteral("grdExcluir"),
                               QStringLiteral("Selecionar as declarações a serem excluídas:"), ContextoAjuda::ExcluirDeclaracao, pai)
    , m_estado(estado)
    , m_mensagens(mensagens)
{
    setWindowTitle(QStringLiteral("Excluir Declaração"));
}

void frmExcluir_Decla::ok()
{
    const QList<qint64> escolhidas = grade->selecionados();
    if (escolhidas.isEmpty())
        return;
    frmConfirmaExclusao confirmacao(m_estado, m_mensagens, escolhidas, this);
    confirmacao.exec();
    m_excluidas += confirmacao.excluidas();
    // The grid is reloaded before the row count, so the check below sees only the rows left after
    // the deletions.
    grade->carrega();
    atualizaOk();
    if (grade->linhas() == 0)
        accept();
    else
        grade->setFocus();
}
