/*
 * Builds the header record field by field from the declaration's row and record and from the
 * totals of the sheets; each campo call adds the next field, so the call order is the layout
 * order. The finished record goes to gravador.GravaHeader, and only on success is its body kept in
 * gravador.Header.
 */
#include "Header.h"

#include "CamposFixos.h"
#include "ControleEntrega.h"
#include "Formatacao.h"
#include "Moeda.h"
#include "TotaisDeclaracao.h"
#include "ValoresRegistro.h"

#include <array>

namespace {

// Positions 200 to 255, as the summary gives them for groups 01 and 05:
// the balances in quotas of the month debts, then the previous-quarter
// debts. Zeros in a month that closes no quarter, unless the situation is
// special.
std::array<Moeda, 4> ResumoHeader(const RegistroDeclaracao& d, const TotaisRecibo& t)
{
    // Example: Mofg "202402" gives month 2, which is not a multiple of 3, so with SituacaoEspecial
    // "0" all four amounts are zero; "202403" gives 3 and the amounts are filled.
    if (d.SituacaoEspecial == QLatin1String("0") && d.Mofg.right(2).toInt() % 3 != 0)
        return {};
    // Indices 0 and 4 of grupos are groups 01 and 05.
    return {t.grupos[0].saldoQuotas, t.grupos[4].saldoQuotas, t.grupo01.debito, t.grupo05.debito};
}

// Drops the sign and surrounding blanks before Numero formats the value to largura.
TextoRegistro NumeroSemSinal(const QString& valor, int largura)
{
    return Numero(ValorSemSinal(valor).trimmed(), largura);
}

} // namespace

bool Header_Gravar(GravadorEntrega& gravador, const DeclaracaoEntrega& declaracao, const TotaisEntrega& totais)
{
    const QSqlRecord& l = declaracao.linha;
    const RegistroDeclaracao& d = declaracao.registro;
    const auto coluna = [&l](const char* nome) { return l.value(QLatin1String(nome)); };
    // The first four characters of Mofg serve as the year in three fields.
    const QString ano = d.Mofg.left(4);

    MontagemRegistro h(QStringLiteral("Header"));
    h.campo(QStringLiteral("tipo"), QStringLiteral("TAVOM   ") + Brancos(4));
    h.campo(QStringLiteral("ano"), Numero(ano, 4));
    h.campo(QStringLiteral("código"), QStringLiteral("1930"));
    h.campo(QStringLiteral("In_Retificadora"), SimNao(d.Retificadora));
    h.campo(QStringLiteral("Nu_CNPJ"), NumeroSemSinal(d.CNPJ, 14));
    h.campo(QStringLiteral("tipo de arquivo"), QStringLiteral("2"));
    h.campo(QStringLiteral("versão do leiaute"), QStringLiteral("360"));
    h.campo(QStringLiteral("No_Nome_Empresarial"), TextoCortado(coluna("No_Nome_Empresarial"), 60));
    h.campo(QStringLiteral("Co_UF_Logradouro"), TextoCortado(coluna("Co_UF_Logradouro"), 2));
    // Read from the gravador, so it must already hold the value the file's records were written
    // with.
    h.campo(QStringLiteral("ValorControle"), gravador.ValorControle);
    h.campo(QStringLiteral("indicador"), QStringLiteral("1"));
    h.campo(QStringLiteral("In_Situacao_Especial"), NumeroSemSinal(d.SituacaoEspecial, 2));
    h.campo(QStringLiteral("In_mofg"), Numero(d.Mofg, 6));
    h.campo(QStringLiteral("Nu_CPF_Representante"), Numero(coluna("Nu_CPF_Representante"), 11));
    h.campo(QStringLiteral("Da_Periodo_Inicial"), Numero(d.PeriodoInicial, 4));
    h.campo(QStringLiteral("ano do início"), ano);
    h.campo(QStringLiteral("Da_Periodo_Final"), Numero(coluna("Da_Periodo_Final"), 4));
    h.campo(QStringLiteral("ano do fim"), ano);
    h.campo(QStringLiteral("Da_Evento"), NumeroSemSinal(Formatacao::InverteData(d.DataEvento, 1), 8));
    h.campo(QStringLiteral("In_Importacao"), TextoCortado(ValorSemSinal(coluna("In_Importacao").toString()), 1));
    h.campo(QStringLiteral("In_Forma_Tributacao"), TextoCortado(d.FormaTributacao, 1));
    h.campo(QStringLiteral("reservado"), QStringLiteral("0"));
    h.campo(QStringLiteral("Nu_Retificada"), TextoCortado(coluna("Nu_Retificada"), 10));
    h.campo(QStringLiteral("In_Qualificacao"), TextoCortado(d.Qualificacao, 2));
    h.campo(QStringLiteral("TotalDebitoTipo1"), TotalDebitoTipo1(totais.mes));
    // Derived from the same ValorControle and the declaration's CNPJ.
    h.campo(QStringLiteral("NumeroControle"), MontaNumeroControle(gravador.ValorControle, d.CNPJ));
    h.campo(QStringLiteral("IndDebitoMesAcima10000"), IndDebitoMesAcima10000(totais.mes));
    // Always four fields; the empty array from ResumoHeader holds value-initialized amounts.
    for (const Moeda& valor : ResumoHeader(d, totais.recibo))
        h.campo(QStringLiteral("resumo"), FormataValor14(valor));
    QString ausencias;
    // One character per month flag, '1' where the flag is set.
    for (bool ausencia : d.AD_Mes)
        ausencias += ausencia ? QLatin1Char('1') : QLatin1Char('0');
    h.campo(QStringLiteral("In_AD_Mes1 a In_AD_Mes12"), ausencias);
    h.campo(QStringLiteral("In_Variacoes_Monetarias"), Numero(d.VariacoesMonetarias, 1));
    h.campo(QStringLiteral("In_Situacao_PJ_Mes_Decla"), Numero(d.SituacaoPJMesDecla, 1));
    h.campo(QStringLiteral("In_Opcao_MP"), Numero(d.OpcaoMP, 1));
    h.campo(QStringLiteral("In_PJ_Optante_CPRB"), SimNao(d.OptanteCPRB));
    h.campo(QStringLiteral("In_Optante_SN"), SimNao(d.OptanteSN));
    h.campo(QStringLiteral("In_PJ_Inativa"), SimNao(d.PJInativa));
    // 91 blanks.
    h.campo(QStringLiteral("reservado"), Brancos(88 + 3));
    // On failure gravador.Header keeps its previous body.
    if (!gravador.GravaHeader(h, d.CNPJ))
        return false;
    gravador.Header = h.corpo();
    return true;
}
