/*
 * Checks each judicial suspension of a debt: its suspended value and motive, the court and process
 * for motives other than "07", and the DARF fields when the suspension is a deposit.
 * VerificaSuspensoes reads the rows with extra columns computed in SQL: the motive name, whether
 * the UF exists and whether the deposit code belongs to the debt's group. It sets the credit
 * description each pendency here carries and marks the debt as having credits. Motive "07" is
 * checked only against the debt's group and code.
 */
#include "ConferenciasCredito.h"
#include "ConferenciasPendencia.h"
#include "CriticasCredito.h"
#include "DescricaoCredito.h"
#include "ExecucaoVerificacao.h"
#include "Formatacao.h"
#include "RegrasCreditos.h"
#include "Validacao.h"


namespace {

bool umDe(const QString& valor, const QStringList& lista)
{
    return lista.contains(valor);
}

// Motive "07" (the declarant is not the plaintiff) stands only for these
// groups and codes.
bool aceitaMotivo07(const QString& grupo, const QString& receita)
{
    const QString raiz = receita.left(4);
    if (umDe(grupo, {"02", "04", "11", "12"}))
        return true;
    if (grupo == QLatin1String("08"))
        return raiz != QLatin1String("5884");
    if (grupo == QLatin1String("13"))
        return umDe(raiz, {"1661", "1690", "1700", "1717", "1723", "1752"});
    if (grupo == QLatin1String("06"))
        return umDe(raiz, {"1921", "8496"}) || umDe(receita, {"810907", "810909"});
    if (grupo == QLatin1String("07"))
        return umDe(raiz, {"1840", "8645"}) || umDe(receita, {"217204", "217209"});
    return false;
}

// Court, place and process of a motive other than "07"; no placeholder.
void confereProcesso(ExecucaoVerificacao& e, const QSqlRecord& s)
{
    if (CampoLinha(s, QStringLiteral("Nu_Vara")).isEmpty())
        e.adiciona(QStringLiteral("001800"));
    if (CampoLinha(s, QStringLiteral("No_Municipio")).isEmpty())
        e.adiciona(QStringLiteral("000650"));
    // An empty UF gives only 000660; a filled one missing from CB_UF gives 001180.
    if (CampoLinha(s, QStringLiteral("Co_UF")).isEmpty())
        e.adiciona(QStringLiteral("000660"));
    else if (!s.value(QStringLiteral("UF_Existe")).toBool())
        e.adiciona(QStringLiteral("001180"));
    const QString processo = CampoLinha(s, QStringLiteral("Nu_Processo"));
    // ValidaProcessoCNJ checks the process number only at 20 characters; result 3 gives 001932,
    // any other nonzero result gives 001930.
    if (processo.isEmpty()) {
        e.adiciona(QStringLiteral("001920"));
    } else if (processo.size() != 20) {
        e.adiciona(QStringLiteral("001934"));
    } else {
        const int cnj = Validacao::ValidaProcessoCNJ(processo);
        if (cnj == 3)
            e.adiciona(QStringLiteral("001932"));
        else if (cnj != 0)
            e.adiciona(QStringLiteral("001930"));
    }
}

void confereCNPJDeposito(ExecucaoVerificacao& e, const QString& cnpj, const QString& descricao)
{
    if (cnpj.isEmpty())
        e.adiciona(QStringLiteral("001295"), descricao);
    else if (cnpj.size() == 11 ? !ConfereCPFPendencia(cnpj) : !ConfereCNPJPendencia(cnpj).isEmpty())
        e.adiciona(QStringLiteral("000025"), descricao);
    // Its first eight characters must match those of the run's Nu_CNPJ field.
    if (cnpj.left(8) != e.campo(QStringLiteral("Nu_CNPJ")).left(8))
        e.adiciona(QStringLiteral("001895"), descricao);
}

void confereCodigoDeposito(ExecucaoVerificacao& e, const QSqlRecord& debito, const QSqlRecord& s,
                           const QString& descricao)
{
    const QString codigo = CampoLinha(s, QStringLiteral("Co_Receita"));
    if (codigo.isEmpty())
        e.adiciona(QStringLiteral("001560"), descricao);
    else if (!Validacao::ConfereDVReceita(codigo.left(4)))
        e.adiciona(QStringLiteral("001655"), descricao);
    if (!codigo.isEmpty() && !s.value(QStringLiteral("Deposito_No_Grupo")).toBool())
        e.adiciona(QStringLiteral("001765"), descricao);
    // An empty list from CodigosDepositoGrupo puts no limit on the code.
    const QStringList aceitos = CodigosDepositoGrupo(CampoLinha(debito, QStringLiteral("In_Grupo_Tributo")),
                                                     CampoLinha(debito, QStringLiteral("Co_Receita")));
    if (!aceitos.isEmpty() && !aceitos.contains(codigo))
        e.adiciona(QStringLiteral("001770"), descricao);
}

// The DARF of a judicial deposit.
void confereDeposito(ExecucaoVerificacao& e, const QSqlRecord& debito, const QSqlRecord& s)
{
    // Refers to the description VerificaSuspensoes set for this row; every pendency of the deposit
    // carries it.
    const QString& descricao = e.CreditoPendencia;
    const QString identificacao = CampoLinha(s, QStringLiteral("Co_Identificacao_Deposito"));
    if (identificacao.isEmpty())
        e.adiciona(QStringLiteral("001850"), descricao);
    else if (!Validacao::ValidaIdentificacaoDeposito(identificacao))
        e.adiciona(QStringLiteral("001936"), descricao);

    const QString periodo = CampoLinha(s, QStringLiteral("Da_Periodo_Apuracao"));
    // Validity is kept because the DARF period window below is checked only for a valid period.
    const bool periodoValido = ConfereDataPendencia(periodo).isEmpty();
    if (periodo.isEmpty())
        e.adiciona(QStringLiteral("001550"), descricao);
    else if (!periodoValido)
        e.adiciona(QStringLiteral("000040"), descricao);

    confereCNPJDeposito(e, CampoLinha(s, QStringLiteral("Nu_CNPJ")), descricao);

    const QString vencimento = CampoLinha(s, QStringLiteral("Da_Vencimento"));
    if (!ConfereDataPendencia(vencimento).isEmpty())
        e.adiciona(QStringLiteral("001610"), descricao);
    if (Validacao::ComparaDatas(vencimento, periodo, 8, 0) == 2)
        e.adiciona(QStringLiteral("001675"), descricao);

    confereCodigoDeposito(e, debito, s, descricao);

    if (ValorColuna(s, QStringLiteral("Va_Suspenso_Debito")) > ValorColuna(s, QStringLiteral("Va_Principal")))
        e.adiciona(QStringLiteral("001935"), descricao);
    if (TotalDarf(s) == SomaMoeda())
        e.adiciona(QStringLiteral("001890"), descricao);
    if (periodoValido) {
        // The period is passed through InverteData and compared with the debt's period and
        // periodicity; a non-empty result is itself the code to add.
        const QString janela = ConferePeriodoDarf(
            e, Formatacao::InverteData(periodo, 0),
            PeriodoApuracaoDebito(debito),
            CampoLinha(debito, QStringLiteral("In_Periodicidade")), 0);
        if (!janela.isEmpty())
            e.adiciona(janela, descricao);
    }
}

void verificaSuspensao(ExecucaoVerificacao& e, const QSqlRecord& debito, const QSqlRecord& s)
{
    const QString motivo = CampoLinha(s, QStringLiteral("In_Motivo_Suspensao"));
    if (ValorColuna(s, QStringLiteral("Va_Suspenso_Debito")).ehZero())
        e.adiciona(QStringLiteral("001900"));
    // Motive "00" adds 001910 but still goes through the process checks.
    if (motivo == QLatin1String("00"))
        e.adiciona(QStringLiteral("001910"));
    // Motive "07" skips the court, process and deposit checks.
    if (motivo == QLatin1String("07")) {
        if (!aceitaMotivo07(CampoLinha(debito, QStringLiteral("In_Grupo_Tributo")),
                            CampoLinha(debito, QStringLiteral("Co_Receita"))))
            e.adiciona(QStringLiteral("001780"), e.CreditoPendencia);
        return;
    }
    confereProcesso(e, s);
    // When In_Tipo_Suspensao is true, the deposit's DARF is checked too.
    if (s.value(QStringLiteral("In_Tipo_Suspensao")).toBool())
        confereDeposito(e, debito, s);
}

} // namespace

void VerificaSuspensoes(ExecucaoVerificacao& execucao, const QSqlRecord& debito)
{
    const QString tabela = QStringLiteral("SUSPENSAO");
    // The LEFT JOIN keeps suspensions whose motive is not in CB_MOTIVO_SUSPENSAO, with a null
    // No_Motivo. Deposito_No_Grupo matches the trimmed deposit code against the first four
    // characters of the group's codes.
    for (const QSqlRecord& linha : execucao.linhasDe(
             tabela, QStringLiteral("Id_Debito"), debito.value(QStringLiteral("Id_Debito")).toLongLong(),
             QStringLiteral("m.No_Tipo AS No_Motivo, "
                            "EXISTS (SELECT 1 FROM CB_UF u WHERE u.Co_UF = trim(c.Co_UF)) AS UF_Existe, "
                            "EXISTS (SELECT 1 FROM TRIBUTO t WHERE t.In_Grupo_Tributo = trim(d.In_Grupo_Tributo) "
                            "AND substr(t.Co_Receita, 1, 4) = trim(c.Co_Receita)) AS Deposito_No_Grupo"),
             QStringLiteral("LEFT JOIN CB_MOTIVO_SUSPENSAO m ON m.In_Tipo = trim(c.In_Motivo_Suspensao)"))) {
        execucao.CreditoPendencia = DescricaoSuspensao(linha, CampoLinha(linha, QStringLiteral("No_Motivo")));
        execucao.linhaCredito(tabela, linha);
        // DebitoComCredito is one of the flags the balance rules read.
        execucao.DebitoComCredito = true;
        verificaSuspensao(execucao, debito, linha);
    }
}
