/*
 * Runs the rules of one month debt in a fixed order. The CNPJ or CEI comes first, then group and
 * code, which can stop the rest, then period, code compatibility, periodicity, the declared
 * period, the group-09 totals, deferred taxation and incorporation. The rules read the company's
 * root, CNPJ and declaration period from the shared ContextoDebitos and add every finding through
 * its execution.
 */
#include "RegrasDebitoMes.h"

#include "CNPJDebito.h"
#include "CompatibilidadeReceita.h"
#include "ConferenciasPendencia.h"
#include "ContextoDebitos.h"
#include "ExecucaoVerificacao.h"
#include "RegrasPeriodoDebito.h"
#include "SomaMoeda.h"
#include "Validacao.h"

namespace {

// Groups 03 and 09 carry a 6-character branch part joined to the company's root, so an empty one
// yields both 001290 and 001280.
void verificaCNPJ(ContextoDebitos& c, const DadosDebito& d)
{
    ExecucaoVerificacao& e = c.e;
    if (NaLista(d.grupo, QLatin1StringView("03 09"))) {
        if (d.estabelecimento.isEmpty())
            e.adiciona(QStringLiteral("001290"));
        if (d.estabelecimento.size() != 6 || !ConfereCNPJPendencia(c.raiz + d.estabelecimento).isEmpty())
            e.adiciona(QStringLiteral("001280"));
    } else if (d.grupo == QLatin1String("10")) {
        // Group 10 needs an incorporation exactly for SCP kinds 1 and 2, so 001290 is reported
        // both when one is missing and when one is present without them.
        const bool pedeIncorporacao = d.debitoSCP == 1 || d.debitoSCP == 2;
        if (pedeIncorporacao == d.incorporacao.isEmpty())
            e.adiciona(QStringLiteral("001290"));
        if (pedeIncorporacao) {
            // Kind 2 stores the branch part, which is joined to the root; kind 1 stores the full
            // CNPJ. Either way the result must have 14 characters and pass ConfereCNPJPendencia.
            const QString completo = d.debitoSCP == 2 ? c.raiz + d.incorporacao : d.incorporacao;
            if (completo.size() != 14 || !ConfereCNPJPendencia(completo).isEmpty())
                e.adiciona(QStringLiteral("000180"));
        }
    } else if (d.grupo == QLatin1String("13") && ReceitaComCEI(d.receita)) {
        if (d.incorporacao.isEmpty())
            e.adiciona(QStringLiteral("000255"));
        if (!Validacao::ValidaCEI(d.incorporacao))
            e.adiciona(QStringLiteral("000185"));
    }
}

// False when the debt's group or code makes its further rules meaningless.
bool verificaGrupoReceita(ContextoDebitos& c, const DadosDebito& d)
{
    ExecucaoVerificacao& e = c.e;
    // Each stop sets VerificacaoInterrompida and returns false, so VerificaDebitoMes skips every
    // later rule; verificaCNPJ has already run by then.
    if (d.grupo.isEmpty()) {
        e.VerificacaoInterrompida = true;
        e.adiciona(QStringLiteral("990503"), {}, {}, {});
        return false;
    }
    // An unknown group is reported under group 00 rather than its own value, with the rest of the
    // current place.
    if (!c.grupoExiste(d.grupo)) {
        e.VerificacaoInterrompida = true;
        QString grupo = QStringLiteral("00");
        QString formato;
        const LugarPendencia& l = e.lugar;
        e.AdicionaPendencia(e.BotaoPendencia, e.FichaPendencia, QStringLiteral("990504"), grupo, l.receita,
                            l.periodo, l.cnpj, formato, {}, {}, l.quota, l.cei, &l);
        return false;
    }
    if (d.receita.isEmpty()) {
        e.VerificacaoInterrompida = true;
        e.adiciona(QStringLiteral("001560"));
        return false;
    }
    return true;
}

void verificaPeriodo(ContextoDebitos& c, const DadosDebito& d)
{
    // A missing date part is reported but does not stop the period checks.
    if (d.dia.isEmpty() || d.mes.isEmpty() || d.ano.isEmpty())
        c.e.adiciona(QStringLiteral("001230"));
    VerificaCamposPeriodo(c, d);
    // With situation 0, a group 02 or 04 debt of periodicity S and day 05 gets 001240, passing
    // ProximoMesPendencia, when MesSemQuintaSemana accepts the month given by its first day.
    if (c.situacao == QLatin1String("0") && NaLista(d.grupo, QLatin1StringView("02 04")) &&
        d.periodicidade == QLatin1String("S") && d.dia == QLatin1String("05") &&
        MesSemQuintaSemana(c, d.ano + u'-' + d.mes + QStringLiteral("-01")))
        c.e.adiciona(QStringLiteral("001240"), c.e.ProximoMesPendencia);
}

// Variation 10 is for tax deferred from earlier periods, never the
// declaration's own.
void verificaTributacaoDiferida(ContextoDebitos& c, const DadosDebito& d)
{
    if (!NaLista(d.grupo, QLatin1StringView("01 05")) || d.variacao() != QLatin1String("10"))
        return;
    // Checked only for a debt of the declaration's year when the declaration starts on day 01.
    if (d.ano != c.anoDeclaracao || c.diaInicial != QLatin1String("01"))
        return;
    // For T, the debt's month must equal trimestre of the declaration month, and that month must
    // start a quarter; for any other periodicity, the declaration month must be 01.
    const bool proprioPeriodo = d.periodicidade == QLatin1String("T")
        ? d.mes == c.trimestre(c.mesDeclaracao) && NaLista(c.mesDeclaracao, QLatin1StringView("01 04 07 10"))
        : c.mesDeclaracao == QLatin1String("01");
    if (proprioPeriodo)
        c.e.adiciona(QStringLiteral("001448"));
}

void verificaIncorporacao(ContextoDebitos& c, const DadosDebito& d)
{
    if (d.grupo != QLatin1String("10"))
        return;
    ExecucaoVerificacao& e = c.e;
    // The full CNPJ is built as in verificaCNPJ; it stays empty for non-SCP debts, which skips
    // 001455.
    const QString completo = d.debitoSCP == 2 ? c.raiz + d.incorporacao
                                              : (d.debitoSCP == 1 ? d.incorporacao : QString());
    if (!d.incorporacao.isEmpty() && !completo.isEmpty() && completo == c.cnpj)
        e.adiciona(QStringLiteral("001455"));
    if (d.incorporacao.size() != 14)
        return;
    // Compares the first 8 characters with the company's root.
    const bool mesmaRaiz = d.incorporacao.left(8) == c.raiz;
    if (d.debitoSCP == 2 && !mesmaRaiz) {
        // Placed at the branch part, as a kind-2 incorporation is stored.
        const QString cnpjLugar = e.lugar.cnpj;
        e.lugar.cnpj = d.incorporacao.right(6);
        e.adiciona(QStringLiteral("001745"));
        // Restored so that later findings keep the debt's own CNPJ.
        e.lugar.cnpj = cnpjLugar;
    }
    if (d.debitoSCP == 1 && mesmaRaiz)
        e.adiciona(QStringLiteral("001746"));
}

} // namespace

void VerificaDebitoMes(ContextoDebitos& c, const DadosDebito& d)
{
    verificaCNPJ(c, d);
    if (!verificaGrupoReceita(c, d))
        return;
    verificaPeriodo(c, d);
    VerificaCompatibilidadeReceita(c, d);
    // The periodicity expected for the code must match the declared one.
    if (c.periodicidade(d.receita) != d.periodicidade)
        c.e.adiciona(QStringLiteral("001300"));
    VerificaPeriodoDeclarado(c, d);
    if (d.grupo == QLatin1String("09")) {
        const TotaisDebito& t = d.totais;
        // Group 09 totals are summed in SomaMoeda, which flags a sum outside its range.
        const SomaMoeda soma = SomaMoeda(t.compensacaoSemDarf) + t.compensacaoComDarf + t.parcelamento + t.suspensao;
        if (soma.foraDoLimite())
            c.e.adiciona(QStringLiteral("000010"));
    }
    verificaTributacaoDiferida(c, d);
    verificaIncorporacao(c, d);
}
