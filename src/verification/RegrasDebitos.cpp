/*
 * Sums and checks the debts of one kind of the declaration, then walks each debt in a fixed order
 * and runs every rule family on it. Before each family the loop points the shared
 * ExecucaoVerificacao at that family's sheet and the debt's place, and clears CreditoPendencia.
 * The month and quarter rules and the balance rules share one ContextoDebitos. The credit families
 * run first and set DebitoComCredito, and the balance rules run after them. A flagged condition
 * can set VerificacaoInterrompida and stop the loop.
 */
#include "RegrasDebitos.h"

#include "ContextoDebitos.h"
#include "ExecucaoVerificacao.h"
#include "Motor.h"
#include "RegrasCreditos.h"
#include "RegrasDebitoMes.h"
#include "RegrasDebitoTrimestre.h"
#include "RegrasSaldos.h"
#include "SQL.h"
#include "SomaMoeda.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// The place of a debt's pendencies. A debt without group or code gets one
// of its own under group "00" rather than the previous debt's.
LugarPendencia lugarDoDebito(const DadosDebito& d)
{
    // Both group and code are needed: for example, group "01" with an empty code gives place group
    // "00" and an empty code.
    const bool identificado = !d.grupo.isEmpty() && !d.receita.isEmpty();
    LugarPendencia l;
    l.idDebito = d.id;
    l.grupo = identificado ? d.grupo : QStringLiteral("00");
    l.receita = identificado ? d.receita : QString();
    l.periodo = d.noPA;
    // A six-character establishment goes to cnpj; otherwise a twelve-character incorporation goes
    // to cei; any other incorporation, even an empty one, goes to cnpj.
    if (d.estabelecimento.size() == 6)
        l.cnpj = d.estabelecimento;
    else if (d.incorporacao.size() == 12)
        l.cei = d.incorporacao;
    else
        l.cnpj = d.incorporacao;
    return l;
}

// Ends the kind's debt loop: the remaining debts are not checked.
void interrompe(ExecucaoVerificacao& e, const QString& codigo)
{
    // The flag is set before the pendency is filed, and every caller leaves the loop with break
    // right after.
    e.VerificacaoInterrompida = true;
    e.adicionaSemLugar(codigo);
}

struct SomaDebitos {
    bool temDebitos = false;
    SomaMoeda soma;
};

// Adds Va_Debito over all debts of the kind. temDebitos is true only if a row came back, so a
// failed query leaves it false and VerificaDebitos files nothing.
SomaDebitos somaDebitos(ExecucaoVerificacao& e, const QString& tipo)
{
    QSqlQuery& q = e.consulta(QStringLiteral("SELECT Va_Debito FROM DEBITO WHERE Id_Declaracao = ? AND In_Tipo = ?"));
    q.addBindValue(e.idDeclaracao());
    q.addBindValue(tipo);
    SomaDebitos r;
    if (!e.executa(q))
        return r;
    while (q.next()) {
        r.temDebitos = true;
        r.soma += Moeda::deColuna(q.value(0));
    }
    return r;
}

} // namespace

void VerificaDebitos(ExecucaoVerificacao& e, const QString& tipo)
{
    // Cleared on each call, so the flag only tells about this kind's loop.
    e.VerificacaoInterrompida = false;
    const bool doMes = tipo == QLatin1String("1");
    const SomaDebitos soma = somaDebitos(e, tipo);
    if (!soma.temDebitos)
        return;
    // The opening pendencies go to sheet "10" for both kinds. 001965 is filed whenever the kind
    // has at least one debt, and 990005 is added when the total is out of the limit.
    e.FichaPendencia = QStringLiteral("10");
    e.CreditoPendencia.clear();
    e.adicionaSemLugar(QStringLiteral("001965"));
    if (soma.soma.foraDoLimite())
        e.adicionaSemLugar(QStringLiteral("990005"));

    // Built once and passed to every debt's month, quarter and balance rules.
    ContextoDebitos c(e);
    // A forward-only query of its own stays open while the rule functions read other tables.
    QSqlQuery q(e.banco());
    LeituraSoParaFrente(q);
    // A debt without a group ends the loop; it comes first, as on the file.
    q.prepare(QStringLiteral("SELECT * FROM DEBITO WHERE Id_Declaracao = ? AND In_Tipo = ? ORDER BY ")
              + OrdemComNulos(QStringLiteral(
                  "In_Tipo, In_Grupo_Tributo, Nu_CNPJ_Estabelecimento, Nu_CNPJ_Incorporacao, Co_Receita, "
                  "In_Ano_Apuracao, In_Trimestre_Apuracao, In_Mes_Apuracao, In_Dia_Apuracao, Nu_Qtd_Quotas")));
    q.addBindValue(e.idDeclaracao());
    q.addBindValue(tipo);
    // The result is not checked; a failed query yields no rows, so the loop does not run.
    e.executa(q);
    while (q.next()) {
        const QSqlRecord linha = q.record();
        // Reset for each debt; the payment family sets it again when the debt has DARF rows.
        e.DebitoComCredito = false;
        // Checks the raw column: a null group ends the loop, while an empty one is still checked
        // under group "00".
        if (linha.value(QStringLiteral("In_Grupo_Tributo")).isNull()) {
            interrompe(e, QStringLiteral("990503"));
            break;
        }
        const DadosDebito d(linha);
        const LugarPendencia lugar = lugarDoDebito(d);
        // Set for each debt: button "02" for month debts, "03" for quarter debts.
        e.BotaoPendencia = doMes ? QStringLiteral("02") : QStringLiteral("03");
        // Each family starts at its sheet with the debt's place, whatever the
        // one before left there.
        const auto ficha = [&](const char* numero) {
            e.FichaPendencia = QLatin1String(numero);
            e.CreditoPendencia.clear();
            e.lugar = lugar;
        };
        // Picks the month or quarter sheet, for example ("11", "21") gives "11" for kind "1" and
        // "21" otherwise.
        const auto fichaDoTipo = [&](const char* mes, const char* trimestre) { ficha(doMes ? mes : trimestre); };

        fichaDoTipo("10", "20");
        if (doMes) {
            VerificaDebitoMes(c, d);
        } else {
            // On the first quarter debt, a declaration month outside 03, 06, 09 and 12 with
            // situation "0" stops the loop before any quarter rule runs.
            if (!NaLista(c.mesDeclaracao, QLatin1StringView("03 06 09 12")) && c.situacao == QLatin1String("0")) {
                interrompe(e, QStringLiteral("990035"));
                break;
            }
            VerificaDebitoTrimestre(c, d);
        }
        fichaDoTipo("11", "21");
        VerificaPagamentos(e, linha);
        fichaDoTipo("12", "22");
        VerificaCompensacoes(e, linha);
        VerificaOutrasCompensacoes(e, linha);
        // Deductions (sheet 16) run only for month debts, quotas (sheet 30) only for quarter
        // debts, and installments are skipped for group "10".
        if (doMes) {
            ficha("16");
            VerificaDeducoes(e, linha);
        }
        fichaDoTipo("14", "24");
        VerificaSuspensoes(e, linha);
        if (!doMes) {
            ficha("30");
            VerificaQuotas(e, linha);
        }
        if (d.grupo != QLatin1String("10")) {
            fichaDoTipo("15", "25");
            VerificaParcelamento(e, linha);
        }
        // After the credit families: the balance rules read what they found.
        fichaDoTipo("10", "20");
        VerificaSaldoDebito(c, d, tipo);
        fichaDoTipo("17", "27");
        if (doMes)
            VerificaSaldoMes(c, d);
        else
            VerificaSaldoQuotas(c, d);
    }

    // Runs after the loop even if it was interrupted. It needs at least one quarter debt and a
    // context first day other than "01", and then files 002610 on sheet 20 with no place.
    if (!doMes && c.diaInicial != QLatin1String("01")) {
        e.FichaPendencia = QStringLiteral("20");
        e.adicionaSemLugar(QStringLiteral("002610"));
    }
}
