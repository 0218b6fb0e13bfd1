/*
 * Backup window: the declaration grid from JanelaEscolhaDeclaracoes with a SeletorLocalCopia below
 * it, whose folder receives the files. ok collects the chosen declarations and runs ExecutaCopias
 * inside the shared progress window, adding each run's written count to gravados().
 */
#include "frmUtil_Backup.h"

#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "frmUtil_Conf_Backup_Restaura.h"
#include "GradeDeclaracoes.h"
#include "GravacaoCopia.h"
#include "NomesCopia.h"
#include "RegistroFichas.h"
#include "SeletorLocalCopia.h"
#include "Servicos.h"

#include <QItemSelectionModel>

frmUtil_Backup::frmUtil_Backup(const ContextoJanela& c)
    : JanelaEscolhaDeclaracoes(c.estado.BancoDados, QStringLiteral("grdBackup"),
                               QStringLiteral("Selecionar as declarações a serem copiadas:"), ContextoAjuda::GravarCopia, c.pai)
    , m_banco(c.estado.BancoDados)
    , m_mensagens(c.mensagens)
    , m_local(new SeletorLocalCopia(c.mensagens, c.servicos.arquivos, m_disco, c.estado.PastaDados,
                                    Copia::PadraoGravacao))
{
    setWindowTitle(QStringLiteral("Gravar Cópia de Segurança"));
    adicionaAbaixoDaGrade(m_local);
    resize(760, 480);
}

void frmUtil_Backup::ok()
{
    QList<qint64> escolhidas = grade->selecionados();
    // With no row selected, the row under the cursor counts as the choice; with neither, ok does
    // nothing.
    if (escolhidas.isEmpty() && grade->currentIndex().isValid())
        escolhidas << grade->idDaLinha(grade->currentIndex().row());
    if (escolhidas.isEmpty())
        return;
    frmUtil_Conf_Backup_Restaura janela(m_banco, QStringLiteral("Gravar Cópia de Segurança"), this);
    janela.executa([&](frmUtil_Conf_Backup_Restaura& j) {
        ExecucaoCopia execucao;
        // The size callback lets the progress window show each copy's size as it becomes known.
        AmbienteCopia a{m_banco, m_mensagens, m_disco, j, execucao, [&j](qint64 t) { j.mostraTamanho(t); }};
        ExecutaCopias(a, m_local->pasta(), escolhidas, [&j](const DeclaracaoCopia& d) {
            j.mostraDeclaracao(d.cnpj, d.mofg, d.nome, d.situacao, d.evento, d.retificadora);
        });
        m_gravados += execucao.gravados;
    });
    // The folder is listed again so the files just written appear.
    m_local->atualiza();
    grade->setFocus();
}
