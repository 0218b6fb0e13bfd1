#include "Registros.h"

#include <QSqlField>

namespace {

// Fixed-width text: padded with blanks on the right or cut to the width.
QString larguraFixa(const QString& texto, int largura)
{
    return texto.left(largura).leftJustified(largura, ' ');
}

bool simNao(const QVariant& v)
{
    return v.toInt() != 0;
}

// Reads one column when the row has it; otherwise the field keeps its value.
template <typename Conversao>
void leCampo(const QSqlRecord& linha, const char* coluna, Conversao atribui)
{
    const int i = linha.indexOf(QLatin1String(coluna));
    if (i >= 0)
        atribui(linha.value(i));
}

} // namespace

void LimpaDeclaracao(RegistroDeclaracao& r)
{
    r = RegistroDeclaracao{};
    r.CNPJ = larguraFixa({}, 14);
    r.Mofg = larguraFixa({}, 6);
    r.SituacaoEspecial = larguraFixa({}, 1);
    r.DataEvento = larguraFixa({}, 8);
    r.NomeEmpresarial = larguraFixa({}, 115);
    r.NaturezaJuridica = larguraFixa({}, 4);
    r.PeriodoInicial = larguraFixa({}, 4);
    r.PeriodoFinal = larguraFixa({}, 4);
    r.Qualificacao = larguraFixa({}, 2);
    r.FormaTributacao = larguraFixa({}, 1);
    r.VariacoesMonetarias = larguraFixa({}, 1);
    r.RegimeApuracaoPisCofins = larguraFixa({}, 1);
    r.SituacaoPJMesDecla = QStringLiteral("0");
    r.OpcaoMP = QStringLiteral("0");
    r.Importacao = larguraFixa({}, 1);
    r.UFLogradouro = larguraFixa({}, 2);
}

void CarregaDeclaracao(RegistroDeclaracao& r, const QSqlRecord& linha)
{
    const auto texto = [&linha](const char* coluna, int largura) {
        return larguraFixa(linha.value(QLatin1String(coluna)).toString(), largura);
    };
    const auto booleano = [&linha](const char* coluna) { return simNao(linha.value(QLatin1String(coluna))); };

    r.IdDeclaracao = linha.value(QStringLiteral("Id_Declaracao")).toLongLong();
    r.CNPJ = texto("Nu_CNPJ", 14);
    r.Mofg = texto("In_mofg", 6);
    r.SituacaoEspecial = texto("In_Situacao_Especial", 1);
    r.DataEvento = texto("Da_Evento", 8);
    r.NomeEmpresarial = texto("No_Nome_Empresarial", 115);
    r.NaturezaJuridica = texto("Co_Natureza_Juridica", 4);
    r.PeriodoInicial = larguraFixa(linha.value(QStringLiteral("Da_Periodo_Inicial")).toString().left(2)
                                       + r.Mofg.right(2),
                                   4);
    r.PeriodoFinal = texto("Da_Periodo_Final", 4);
    r.Retificadora = booleano("In_Retificadora");
    r.Qualificacao = texto("In_Qualificacao", 2);
    r.FormaTributacao = texto("In_Forma_Tributacao", 1);
    r.BalancoSuspensao = booleano("In_Balanco_Suspensao");
    r.PJ_SCP = booleano("In_PJ_SCP");
    r.InativaInicioAno = booleano("In_Inativa_Inicio_Ano");
    r.ObrigadaAnoAnterior = booleano("In_PJ_Obrigada_Ano_Anterior");
    r.VariacoesMonetarias = texto("In_Variacoes_Monetarias", 1);
    for (int mes = 1; mes <= 12; ++mes)
        r.AD_Mes[mes - 1] = simNao(linha.value(QStringLiteral("In_AD_Mes%1").arg(mes)));
    r.RegimeApuracaoPisCofins = texto("In_Regime_Apuracao_PisPasep_Cofins", 1);
    r.SituacaoPJMesDecla = texto("In_Situacao_PJ_Mes_Decla", 1);
    r.OpcaoMP = texto("In_Opcao_MP", 1);
    r.OptanteSN = booleano("In_Optante_SN");
    r.PJInativa = booleano("In_PJ_Inativa");
    r.OptanteCPRB = booleano("In_PJ_Optante_CPRB");
    r.Importacao = texto("In_Importacao", 1);
    r.UFLogradouro = texto("Co_UF_Logradouro", 2);
}

void LimpaDebito(RegistroDebito& r)
{
    r = RegistroDebito{};
}

void CarregaDebito(RegistroDebito& r, const QSqlRecord& linha)
{
    const auto texto = [](QString& campo) { return [&campo](const QVariant& v) { campo = v.toString(); }; };
    leCampo(linha, "Id_Declaracao", [&r](const QVariant& v) { r.IdDeclaracao = v.toLongLong(); });
    leCampo(linha, "Id_Debito", [&r](const QVariant& v) { r.IdDebito = v.toLongLong(); });
    leCampo(linha, "In_Tipo", texto(r.Tipo));
    leCampo(linha, "In_Grupo_Tributo", texto(r.GrupoTributo));
    leCampo(linha, "Co_Receita", texto(r.CoReceita));
    leCampo(linha, "In_Periodicidade", texto(r.Periodicidade));
    leCampo(linha, "No_PA", texto(r.NoPA));
    leCampo(linha, "In_Dia_Apuracao", texto(r.DiaApuracao));
    leCampo(linha, "In_Mes_Apuracao", texto(r.MesApuracao));
    leCampo(linha, "In_Ano_Apuracao", texto(r.AnoApuracao));
    leCampo(linha, "In_Trimestre_Apuracao", texto(r.TrimestreApuracao));
    leCampo(linha, "Nu_CNPJ_Estabelecimento", texto(r.CNPJEstabelecimento));
    leCampo(linha, "Nu_CNPJ_Incorporacao", [&r](const QVariant& v) {
        r.CNPJIncorporacao = v.toString();
        r.CNPJIncorporacaoAparado = r.CNPJIncorporacao.trimmed();
    });
    leCampo(linha, "Nu_Qtd_Quotas", [&r](const QVariant& v) {
        r.QtdQuotas = v.toString().trimmed().isEmpty() ? QStringLiteral("0") : v.toString();
    });
    leCampo(linha, "In_saldo_quotas", [&r](const QVariant& v) { r.SaldoQuotas = simNao(v); });
    leCampo(linha, "In_Debito_SCP", [&r](const QVariant& v) { r.DebitoSCP = v.toInt(); });
}

void LimpaQuota(RegistroQuota& r)
{
    r = RegistroQuota{};
}

void CarregaQuota(RegistroQuota& r, const QSqlRecord& linha)
{
    r.IdDebito = linha.value(QStringLiteral("Id_Debito")).toLongLong();
    r.IdQuota = linha.value(QStringLiteral("Id_Quota")).toLongLong();
    r.NuQuota = linha.value(QStringLiteral("Nu_Quota")).toString();
}
