/*
 * Runs the per-quota checks of one debt. Each QUOTA row of the debt gets a place built from the
 * debt and quota records, then goes through the payment, compensation and balance families at
 * sheets 31, 32 and 26. The run's shared state (lugar, FichaPendencia, CreditoPendencia,
 * QuotaComCredito) is reset for each quota. The debt's place and sheet are restored at the end, so
 * the caller's later pendencies stay on the debt.
 */
#include "ConferenciasCredito.h"
#include "ExecucaoVerificacao.h"
#include "RegrasCreditos.h"
#include "RegrasCreditosQuota.h"

#include <QSqlQuery>

namespace {

// Group of the quota; period, code and CNPJ of its debt.
LugarPendencia lugarQuota(const QSqlRecord& debito, const QSqlRecord& quota)
{
    const QString estabelecimento = CampoLinha(debito, QStringLiteral("Nu_CNPJ_Estabelecimento"));
    const QString incorporacao = CampoLinha(debito, QStringLiteral("Nu_CNPJ_Incorporacao"));
    LugarPendencia lugar;
    lugar.idDebito = debito.value(QStringLiteral("Id_Debito")).toLongLong();
    lugar.idQuota = quota.value(QStringLiteral("Id_Quota")).toLongLong();
    lugar.grupo = CampoLinha(quota, QStringLiteral("In_Grupo_Tributo"));
    lugar.receita = CampoLinha(debito, QStringLiteral("Co_Receita"));
    lugar.periodo = CampoLinha(debito, QStringLiteral("No_PA")) + QStringLiteral(" - ")
                    + CampoLinha(quota, QStringLiteral("Nu_Quota")) + QStringLiteral("ª Quota");
    // The CNPJ is the establishment's when it has 6 characters, else the incorporation's when it
    // has 14, else empty.
    lugar.cnpj = estabelecimento.size() == 6 ? estabelecimento
                 : incorporacao.size() == 14 ? incorporacao
                                             : QString();
    return lugar;
}

} // namespace

void VerificaQuotas(ExecucaoVerificacao& execucao, const QSqlRecord& debito)
{
    const LugarPendencia doDebito = execucao.lugar;
    const QString ficha = execucao.FichaPendencia;
    QSqlQuery& q = execucao.consulta(QStringLiteral(
        "SELECT * FROM QUOTA WHERE Id_Debito = ? ORDER BY Id_Debito, Id_Quota, In_Grupo_Tributo"));
    q.addBindValue(debito.value(QStringLiteral("Id_Debito")));
    execucao.executa(q);
    while (q.next()) {
        const QSqlRecord quota = q.record();
        execucao.QuotaComCredito = false;
        execucao.CreditoPendencia.clear();
        execucao.FichaPendencia = ficha;
        // A quota without a group adds 990503 with no place and stops the loop, so later quotas of
        // this debt go unchecked.
        if (quota.isNull(QStringLiteral("In_Grupo_Tributo"))) {
            execucao.adicionaSemLugar(QStringLiteral("990503"));
            break;
        }
        const LugarPendencia daQuota = lugarQuota(debito, quota);
        // Each family starts at its sheet with the quota's place, without the
        // credit row the one before left there.
        const auto ficha = [&](const char* numero) {
            execucao.FichaPendencia = QLatin1String(numero);
            execucao.lugar = daQuota;
        };
        execucao.lugar = daQuota;
        if (CampoLinha(quota, QStringLiteral("Nu_Quota")) == QLatin1String("0")) {
            // A quota numbered "0" reports 002590 with the period cut to its first 19 characters.
            execucao.lugar.periodo = daQuota.periodo.left(19);
            execucao.adiciona(QStringLiteral("002590"));
        }
        ficha("31");
        VerificaPagamentosQuota(execucao, debito, quota);
        ficha("32");
        VerificaCompensacoesQuota(execucao, debito, quota);
        VerificaOutrasCompensacoesQuota(execucao, quota);
        ficha("26");
        VerificaSaldoQuota(execucao, debito, quota);
    }
    q.finish();
    execucao.lugar = doDebito;
    execucao.FichaPendencia = ficha;
    execucao.CreditoPendencia.clear();
}

void VerificaSaldoQuota(ExecucaoVerificacao& execucao, const QSqlRecord& debito, const QSqlRecord& quota)
{
    execucao.CreditoPendencia.clear();
    // Skipped when an earlier check of this quota set QuotaComCredito; VerificaQuotas clears it
    // before each quota.
    if (execucao.QuotaComCredito)
        return;
    SomaMoeda creditos;
    for (const char* coluna : {"Va_Creditos_Vinculados_Quotas", "Va_Exigibilidade_Suspensa", "Va_Compensacao_Sem_Darf",
                               "Va_Compensacao_Com_Darf", "Va_Pagamentos_DARF"})
        creditos += ValorColuna(debito, QLatin1String(coluna));
    // Balanced when Va_Debito minus the five credit columns equals the formalized instalment; e.g.
    // debt 1000, credits 600 and instalment 400 passes.
    if (SomaMoeda(ValorColuna(debito, QStringLiteral("Va_Debito"))) - creditos
        == SomaMoeda(ValorColuna(debito, QStringLiteral("VA_Parcelamento_Formalizado"))))
        return;
    // Leaves the sheet at 27; VerificaQuotas resets it for the next quota and after the loop.
    execucao.FichaPendencia = QStringLiteral("27");
    execucao.adiciona(QStringLiteral("002650"), CampoLinha(quota, QStringLiteral("Nu_Quota")) + QStringLiteral("ª "));
}
