/*
 * Runs a whole verification of one declaration inside one transaction. It clears ERRO, prepares
 * the run, checks that the declaration exists and calls the rule families in a fixed order while
 * advancing the progress bar. It then concludes the run and counts the stored pendencies into
 * errors and warnings. Any failure returns with the database error and concluida unset, before
 * confirma is called.
 */
#include "VerificaPendencias.h"

#include "ExecucaoVerificacao.h"
#include "RegrasCruzamentos.h"
#include "RegrasDebitos.h"
#include "RegrasDeclaracao.h"
#include "Transacao.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QVariant>

const QString TextoSemDeclaracao = QStringLiteral(
    " Não há declaracão registrada. Para iniciar o preenchimento de uma declaração, utilize a função Nova.");

namespace {

// Lets the window repaint its bar between families.
void passo(Progresso& progresso, double percentual)
{
    progresso.avanca(percentual);
    // Events are pumped only when an application object exists.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

bool conta(const QSqlDatabase& banco, ResultadoVerificacao& r)
{
    QSqlQuery q(banco);
    if (!q.exec(QStringLiteral("SELECT In_Mensagem, COUNT(*) FROM ERRO GROUP BY In_Mensagem"))) {
        r.erro = q.lastError();
        return false;
    }
    while (q.next()) {
        // Severities 2 and 3 count as errors and 1, 4 and 5 as warnings; every row, of any
        // severity, adds to linhas.
        const QString severidade = q.value(0).toString().trimmed();
        const qint64 n = q.value(1).toLongLong();
        r.linhas += n;
        if (severidade == QLatin1String("2") || severidade == QLatin1String("3"))
            r.QtdErros += n;
        else if (severidade == QLatin1String("1") || severidade == QLatin1String("4") ||
                 severidade == QLatin1String("5"))
            r.QtdAvisos += n;
    }
    return true;
}

void executa(ExecucaoVerificacao& e, Progresso& progresso)
{
    passo(progresso, 10);
    VerificaIdentificacao(e);
    passo(progresso, 20);
    e.BotaoPendencia = QStringLiteral("01");
    VerificaDadosCadastrais(e);
    passo(progresso, 30);
    VerificaDadosIniciais(e);
    passo(progresso, 40);
    VerificaRepresentante(e);
    passo(progresso, 50);
    e.BotaoPendencia = QStringLiteral("02");
    // Debts of type "1" run under button 02, then crossings; debts of type "2" run under button
    // 03, then duplicates for groups 01 and 05. After an interruption the crossings and duplicate
    // checks are skipped, and so is the 70% step.
    VerificaDebitos(e, QStringLiteral("1"));
    passo(progresso, 60);
    e.BotaoPendencia = QStringLiteral("02");
    e.FichaPendencia = QStringLiteral("10");
    if (!e.VerificacaoInterrompida) {
        VerificaCruzamentos(e);
        passo(progresso, 70);
    }
    passo(progresso, 80);
    e.BotaoPendencia = QStringLiteral("03");
    VerificaDebitos(e, QStringLiteral("2"));
    if (!e.VerificacaoInterrompida) {
        VerificaDuplicidades(e, QStringLiteral("01"), QStringLiteral("2"));
        VerificaDuplicidades(e, QStringLiteral("05"), QStringLiteral("2"));
    }
}

} // namespace

ResultadoVerificacao VerificaPendencias(const QSqlDatabase& banco, qint64 idDeclaracao, Progresso& progresso)
{
    ResultadoVerificacao r;
    Transacao transacao(banco);
    QSqlQuery limpa(banco);
    // Earlier pendencies are removed first, inside the same transaction, so the counts reflect
    // only this run.
    if (!limpa.exec(QStringLiteral("DELETE FROM ERRO"))) {
        r.erro = limpa.lastError();
        return r;
    }
    passo(progresso, 0);
    ExecucaoVerificacao e(banco, idDeclaracao);
    if (!e.prepara()) {
        r.erro = e.erro();
        return r;
    }
    // Without its row the families would only report the absence of every
    // value: the run stops, and nothing may pass as verified.
    if (!e.temDeclaracao()) {
        r.mensagem = TextoSemDeclaracao;
        // The run stops here with a message and confirma is called, but concluida stays unset.
        transacao.confirma();
        return r;
    }
    executa(e, progresso);
    if (!e.conclui()) {
        r.erro = e.erro();
        return r;
    }
    if (!conta(banco, r))
        return r;
    if (!transacao.confirma()) {
        r.erro = banco.lastError();
        return r;
    }
    passo(progresso, 100);
    r.concluida = true;
    return r;
}
