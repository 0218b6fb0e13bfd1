/*
 * Fills the in-memory declaration, debt and quota records from query rows. Declaration text fields
 * are forced to fixed widths by larguraFixa, both when cleared and when loaded, and 0/1 columns
 * become bools through simNao. A debt is read either from a record or, for many rows that share
 * their columns, from a PosicoesDebito found once plus a list of values, where a missing column
 * leaves its field untouched.
 */
#include "Registros.h"

#include <QSqlField>

namespace {

// Fixed-width text: padded with blanks on the right or cut to the width.
QString larguraFixa(const QString& texto, int largura)
{
    // Cut first, then pad: with width 4, "12345" gives "1234", "ab" gives "ab  " and an empty text
    // gives four blanks.
    return texto.left(largura).leftJustified(largura, ' ');
}

bool simNao(const QVariant& v)
{
    // Any nonzero integer is true; a null or non-numeric value converts to 0 and so to false.
    return v.toInt() != 0;
}

// A record's columns by name. QSqlRecord::value(name) walks the fields from
// the first at each call; a declaration's forty columns are asked for in about
// the table's order, so each search starts after the column found last.
class ColunasPorNome {
public:
    explicit ColunasPorNome(const QSqlRecord& linha) : m_linha(linha) {}

    // The search wraps around from m_seguinte: with 40 columns and m_seguinte at 38 it looks at
    // 38, 39, 0, 1 and so on, giving up after n looks with an invalid QVariant. Names compare
    // without case, so the server's lower-case names match too.
    QVariant operator()(const QString& coluna) const
    {
        const int n = m_linha.count();
        for (int k = 0; k < n; ++k) {
            const int i = (m_seguinte + k) % n;
            if (m_linha.fieldName(i).compare(coluna, Qt::CaseInsensitive) == 0) {
                // The next search starts just after this column, so names asked for in the table's
                // order are each found at the first look.
                m_seguinte = i + 1;
                return m_linha.value(i);
            }
        }
        return {};
    }

private:
    // Only a reference: the record must outlive this object.
    const QSqlRecord& m_linha;
    mutable int m_seguinte = 0;
};

} // namespace

void LimpaDeclaracao(RegistroDeclaracao& r)
{
    // Resets every field to its default first, then gives each text field blanks of its width;
    // SituacaoPJMesDecla and OpcaoMP start as "0" instead.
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
    // In the table's order, so that each column is found at the first look.
    const ColunasPorNome valor(linha);
    // Every text column passes through larguraFixa, so a null column becomes blanks of its width.
    const auto texto = [&valor](const char* coluna, int largura) {
        return larguraFixa(valor(QLatin1String(coluna)).toString(), largura);
    };
    const auto booleano = [&valor](const char* coluna) { return simNao(valor(QLatin1String(coluna))); };

    r.IdDeclaracao = valor(QStringLiteral("Id_Declaracao")).toLongLong();
    r.CNPJ = texto("Nu_CNPJ", 14);
    r.Mofg = texto("In_mofg", 6);
    r.SituacaoEspecial = texto("In_Situacao_Especial", 1);
    r.DataEvento = texto("Da_Evento", 8);
    // Built rather than read, and so it needs Mofg loaded first: the first two characters of
    // Da_Periodo_Inicial, then the last two of Mofg. Da_Periodo_Inicial "01..." with Mofg "202403"
    // gives "0103".
    r.PeriodoInicial = larguraFixa(valor(QStringLiteral("Da_Periodo_Inicial")).toString().left(2)
                                       + r.Mofg.right(2),
                                   4);
    r.PeriodoFinal = texto("Da_Periodo_Final", 4);
    r.Retificadora = booleano("In_Retificadora");
    r.FormaTributacao = texto("In_Forma_Tributacao", 1);
    r.Qualificacao = texto("In_Qualificacao", 2);
    r.BalancoSuspensao = booleano("In_Balanco_Suspensao");
    r.PJ_SCP = booleano("In_PJ_SCP");
    r.InativaInicioAno = booleano("In_Inativa_Inicio_Ano");
    r.ObrigadaAnoAnterior = booleano("In_PJ_Obrigada_Ano_Anterior");
    r.VariacoesMonetarias = texto("In_Variacoes_Monetarias", 1);
    // Columns In_AD_Mes1 to In_AD_Mes12 go to AD_Mes[0] to AD_Mes[11].
    for (int mes = 1; mes <= 12; ++mes)
        r.AD_Mes[mes - 1] = simNao(valor(QStringLiteral("In_AD_Mes%1").arg(mes)));
    r.RegimeApuracaoPisCofins = texto("In_Regime_Apuracao_PisPasep_Cofins", 1);
    r.SituacaoPJMesDecla = texto("In_Situacao_PJ_Mes_Decla", 1);
    r.OpcaoMP = texto("In_Opcao_MP", 1);
    r.OptanteSN = booleano("In_Optante_SN");
    r.PJInativa = booleano("In_PJ_Inativa");
    r.OptanteCPRB = booleano("In_PJ_Optante_CPRB");
    r.NomeEmpresarial = texto("No_Nome_Empresarial", 115);
    r.NaturezaJuridica = texto("Co_Natureza_Juridica", 4);
    r.UFLogradouro = texto("Co_UF_Logradouro", 2);
    r.Importacao = texto("In_Importacao", 1);
}

void LimpaDebito(RegistroDebito& r)
{
    r = RegistroDebito{};
}

// indexOf gives -1 for a name the model lacks; the positions are then reused for each row with the
// same columns.
PosicoesDebito::PosicoesDebito(const QSqlRecord& modelo)
    : IdDeclaracao(modelo.indexOf(QLatin1String("Id_Declaracao"))),
      IdDebito(modelo.indexOf(QLatin1String("Id_Debito"))),
      Tipo(modelo.indexOf(QLatin1String("In_Tipo"))),
      GrupoTributo(modelo.indexOf(QLatin1String("In_Grupo_Tributo"))),
      CoReceita(modelo.indexOf(QLatin1String("Co_Receita"))),
      Periodicidade(modelo.indexOf(QLatin1String("In_Periodicidade"))),
      NoPA(modelo.indexOf(QLatin1String("No_PA"))),
      DiaApuracao(modelo.indexOf(QLatin1String("In_Dia_Apuracao"))),
      MesApuracao(modelo.indexOf(QLatin1String("In_Mes_Apuracao"))),
      AnoApuracao(modelo.indexOf(QLatin1String("In_Ano_Apuracao"))),
      TrimestreApuracao(modelo.indexOf(QLatin1String("In_Trimestre_Apuracao"))),
      CNPJEstabelecimento(modelo.indexOf(QLatin1String("Nu_CNPJ_Estabelecimento"))),
      CNPJIncorporacao(modelo.indexOf(QLatin1String("Nu_CNPJ_Incorporacao"))),
      QtdQuotas(modelo.indexOf(QLatin1String("Nu_Qtd_Quotas"))),
      SaldoQuotas(modelo.indexOf(QLatin1String("In_saldo_quotas"))),
      DebitoSCP(modelo.indexOf(QLatin1String("In_Debito_SCP")))
{
}

void CarregaDebito(RegistroDebito& r, const QSqlRecord& linha)
{
    // The row's values are copied in order and read by positions found in this same row, so both
    // overloads fill a record alike.
    QList<QVariant> valores;
    valores.reserve(linha.count());
    for (int i = 0; i < linha.count(); ++i)
        valores << linha.value(i);
    CarregaDebito(r, PosicoesDebito(linha), valores);
}

void CarregaDebito(RegistroDebito& r, const PosicoesDebito& c, const QList<QVariant>& valores)
{
    // A column the row lacks leaves the field as it was.
    const auto leCampo = [&valores](int i, auto atribui) {
        // The bounds test also covers a list of values shorter than the record the positions came
        // from.
        if (i >= 0 && i < valores.size())
            atribui(valores[i]);
    };
    // Gives a setter bound to one text field, so each text column takes a single line.
    const auto texto = [](QString& campo) { return [&campo](const QVariant& v) { campo = v.toString(); }; };
    leCampo(c.IdDeclaracao, [&r](const QVariant& v) { r.IdDeclaracao = v.toLongLong(); });
    leCampo(c.IdDebito, [&r](const QVariant& v) { r.IdDebito = v.toLongLong(); });
    leCampo(c.Tipo, texto(r.Tipo));
    leCampo(c.GrupoTributo, texto(r.GrupoTributo));
    leCampo(c.CoReceita, texto(r.CoReceita));
    leCampo(c.Periodicidade, texto(r.Periodicidade));
    leCampo(c.NoPA, texto(r.NoPA));
    leCampo(c.DiaApuracao, texto(r.DiaApuracao));
    leCampo(c.MesApuracao, texto(r.MesApuracao));
    leCampo(c.AnoApuracao, texto(r.AnoApuracao));
    leCampo(c.TrimestreApuracao, texto(r.TrimestreApuracao));
    leCampo(c.CNPJEstabelecimento, texto(r.CNPJEstabelecimento));
    leCampo(c.CNPJIncorporacao, [&r](const QVariant& v) {
        r.CNPJIncorporacao = v.toString();
        // The raw text and its trimmed copy are set from the same value, so they stay in step.
        r.CNPJIncorporacaoAparado = r.CNPJIncorporacao.trimmed();
    });
    leCampo(c.QtdQuotas, [&r](const QVariant& v) {
        // A blank or null count becomes "0", the struct's default; any other text is kept
        // untrimmed, so " 3" stays " 3".
        r.QtdQuotas = v.toString().trimmed().isEmpty() ? QStringLiteral("0") : v.toString();
    });
    leCampo(c.SaldoQuotas, [&r](const QVariant& v) { r.SaldoQuotas = simNao(v); });
    // Kept as the integer itself, not folded to a bool like SaldoQuotas.
    leCampo(c.DebitoSCP, [&r](const QVariant& v) { r.DebitoSCP = v.toInt(); });
}

void LimpaQuota(RegistroQuota& r)
{
    r = RegistroQuota{};
}

void CarregaQuota(RegistroQuota& r, const QSqlRecord& linha)
{
    // Unlike the debt loader, a column the row lacks gives an invalid value and so 0 or empty,
    // overwriting the field.
    r.IdDebito = linha.value(QStringLiteral("Id_Debito")).toLongLong();
    r.IdQuota = linha.value(QStringLiteral("Id_Quota")).toLongLong();
    r.NuQuota = linha.value(QStringLiteral("Nu_Quota")).toString();
}
