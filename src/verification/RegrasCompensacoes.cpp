/*
 * Applies the rules for a debt's and a quota's compensation rows. percorre reads each row of the
 * DARF table, joined to CB_TIPO_PROCESSO for its type name. For each row it sets the run's credit
 * description and credit row, raises the owner's flag, and then checks the row. adiciona takes the
 * place from the run's state, so that state must be set before verificaCompensacao. The tables
 * without DARF get a single warning per owner with rows.
 */
#include "ConferenciasCredito.h"
#include "DescricaoCredito.h"
#include "ExecucaoVerificacao.h"
#include "RegrasCreditos.h"
#include "RegrasCreditosQuota.h"
#include "Validacao.h"


namespace {

// The first day of the debt's period as a number (AAAAMMDD); 0 when it has none.
qint64 inicioPeriodoDebito(ExecucaoVerificacao& e, const QSqlRecord& debito)
{
    const QString periodicidade = CampoLinha(debito, QStringLiteral("In_Periodicidade"));
    const QString mes = CampoLinha(debito, QStringLiteral("In_Mes_Apuracao"));
    // A quarterly debt keeps its quarter in the month field; the first-day
    // routine finds the quarter through one of its months.
    const QString texto = periodicidade == QLatin1String("T")
                              ? QString::number(3 * mes.toInt() - 2).rightJustified(2, '0')
                              : mes;
    // A quarterly debt's quarter becomes its first month, so quarter 2 gives "04" and quarter 4
    // gives "10". The original field is still passed alongside. A non-numeric result reads as 0.
    return Validacao::DataInicialPA(e.banco(), periodicidade, CampoLinha(debito, QStringLiteral("In_Ano_Apuracao")),
                                    texto, mes, CampoLinha(debito, QStringLiteral("In_Dia_Apuracao")))
        .toLongLong();
}

// The DComp's date (characters 11-16, DDMMAA of the years 20AA) before the
// debt's period began.
bool dcompAntesDoPeriodo(ExecucaoVerificacao& e, const QSqlRecord& debito, const QString& numero)
{
    const QString periodicidade = CampoLinha(debito, QStringLiteral("In_Periodicidade"));
    const QString data = numero.mid(10, 6);
    // Debts of periodicity "B", "U" or "E" never raise this finding.
    if (periodicidade == QLatin1String("B") || periodicidade == QLatin1String("U")
        || periodicidade == QLatin1String("E"))
        return false;
    // Only a six-character date whose content type TipoConteudo reports as 1 is compared.
    if (data.size() != 6 || Validacao::TipoConteudo(data) != 1)
        return false;
    // DDMMAA is rearranged to 20AAMMDD, the same digit order as inicioPeriodoDebito, so the two
    // compare as numbers.
    const qint64 dataDComp = (QStringLiteral("20") + data.mid(4, 2) + data.mid(2, 2) + data.left(2)).toLongLong();
    // A debt with no period start gives 0, which is never greater, so no finding is raised.
    return inicioPeriodoDebito(e, debito) > dataDComp;
}

void verificaCompensacao(ExecucaoVerificacao& e, const QSqlRecord& debito, const QSqlRecord& linha)
{
    const QString tipo = CampoLinha(linha, QStringLiteral("In_Tipo_processo"));
    const QString numero = CampoLinha(linha, QStringLiteral("Nu_Processo"));
    const QString& descricao = e.CreditoPendencia;
    const QString semNumero = QStringLiteral("001760");
    // Type "0" gets 001790 and no number checks; types other than "0", "1", "3" and "4" get only
    // the zero-value check at the end.
    if (tipo == QLatin1String("0")) {
        e.adiciona(QStringLiteral("001790"), descricao);
    } else if (tipo == QLatin1String("1")) {
        // At most one number finding is raised: empty, wrong length (neither 17 nor 21), or
        // failing validation against the declaration's CNPJ.
        if (numero.isEmpty())
            e.adiciona(semNumero, descricao);
        else if (numero.size() != 17 && numero.size() != 21)
            e.adiciona(QStringLiteral("001941"), descricao);
        else if (Validacao::ValidaNumeroProcesso(numero, e.campo(QStringLiteral("Nu_CNPJ"))) != 0)
            e.adiciona(QStringLiteral("001940"), descricao);
        // Added for every type "1" row, whatever the number checks found.
        e.adiciona(QStringLiteral("001730"), descricao);
    } else if (tipo == QLatin1String("3") || tipo == QLatin1String("4")) {
        if (numero.isEmpty()) {
            e.adiciona(semNumero, descricao);
        } else {
            // A bad check digit and a wrong length give one 001680 together. ConfereDComp still
            // runs and may add its own code.
            if (Validacao::ValidaDVDComp(numero) != 0 || numero.size() != 24)
                e.adiciona(QStringLiteral("001680"), descricao);
            const QString dcomp = ConfereDComp(tipo, numero, e.campo(QStringLiteral("Nu_CNPJ")));
            if (!dcomp.isEmpty())
                e.adiciona(dcomp, descricao);
            if (dcompAntesDoPeriodo(e, debito, numero))
                e.adiciona(QStringLiteral("001820"), descricao);
        }
    }
    // Every row, of any type, gets 002205 when its compensated value is zero.
    if (ValorColuna(linha, QStringLiteral("Va_Compensado_Debito")).ehZero())
        e.adiciona(QStringLiteral("002205"), descricao);
}

// Each row of the debt's or the quota's table; comCredito is the flag the
// rows set.
void percorre(ExecucaoVerificacao& e, const QSqlRecord& debito, const QString& tabela, const QString& chave,
              const QVariant& id, bool& comCredito)
{
    // The join uses the trimmed type code, so padded codes still find their name. The LEFT JOIN
    // keeps rows whose type is not in the catalogue.
    for (const QSqlRecord& linha :
         e.linhasDe(tabela, chave, id.toLongLong(), QStringLiteral("t.No_Tipo AS No_Tipo_Processo"),
                    QStringLiteral("LEFT JOIN CB_TIPO_PROCESSO t ON t.In_Tipo = trim(c.In_Tipo_processo)"))) {
        e.CreditoPendencia = DescricaoCompensacao(linha, CampoLinha(linha, QStringLiteral("No_Tipo_Processo")));
        e.linhaCredito(tabela, linha);
        // The flag is raised for every row, whether or not it has findings.
        comCredito = true;
        verificaCompensacao(e, debito, linha);
    }
}

// The "Outras Compensações" have no record in the delivery file: one warning
// for all the rows of the debt or the quota.
void avisaOutrasCompensacoes(ExecucaoVerificacao& e, const QString& tabela, const QString& chave,
                             const QVariant& id)
{
    // An owner with no rows gets no warning.
    if (e.linhasDe(tabela, chave, id.toLongLong()).isEmpty())
        return;
    // With no description and idCredito 0, the single warning covers all of that table's rows
    // rather than one of them.
    e.CreditoPendencia.clear();
    e.lugar.tabelaCredito = tabela;
    e.lugar.idCredito = 0;
    e.adiciona(QStringLiteral("500010"));
}

} // namespace

void VerificaCompensacoes(ExecucaoVerificacao& execucao, const QSqlRecord& debito)
{
    percorre(execucao, debito, QStringLiteral("COMPENSACAO_COM_DARF"), QStringLiteral("Id_Debito"),
             debito.value(QStringLiteral("Id_Debito")), execucao.DebitoComCredito);
}

void VerificaCompensacoesQuota(ExecucaoVerificacao& execucao, const QSqlRecord& debito, const QSqlRecord& quota)
{
    // The rows are keyed by the quota, but the debt is still passed because it supplies the period
    // for the DComp date check.
    percorre(execucao, debito, QStringLiteral("QUOTA_COMPENSACAO_COM_DARF"), QStringLiteral("Id_Quota"),
             quota.value(QStringLiteral("Id_Quota")), execucao.QuotaComCredito);
}

void VerificaOutrasCompensacoes(ExecucaoVerificacao& execucao, const QSqlRecord& debito)
{
    avisaOutrasCompensacoes(execucao, QStringLiteral("COMPENSACAO_SEM_DARF"), QStringLiteral("Id_Debito"),
                            debito.value(QStringLiteral("Id_Debito")));
}

void VerificaOutrasCompensacoesQuota(ExecucaoVerificacao& execucao, const QSqlRecord& quota)
{
    avisaOutrasCompensacoes(execucao, QStringLiteral("QUOTA_COMPENSACAO_SEM_DARF"), QStringLiteral("Id_Quota"),
                            quota.value(QStringLiteral("Id_Quota")));
}
