/*
 * Checks the declaration-level data: identification, company registration, initial data, and the
 * representative and accountant. Each public function first sets the button and sheet with
 * posiciona. It then reads fields through e.campo, the declaration record or its own query, and
 * files findings through anota at group "00", format "04", with no debt. The ConferenciasPendencia
 * checks return a code or an empty string, and anota drops empty ones, so their results are passed
 * straight through. VerificaDadosIniciais reads DadosIniciais once and runs its helpers in a fixed
 * order. It stops early when the qualification is not a code from 01 to 12.
 */
#include "RegrasDeclaracao.h"

#include "ConferenciasPendencia.h"
#include "ExecucaoVerificacao.h"
#include "Formatacao.h"
#include "RetornaDados.h"
#include "Validacao.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {

const QString IniciouAtividades = QStringLiteral("1");
const QString Zero = QStringLiteral("0");

// The code lists are matched by exact string: "08" is in QualificacoesSemImunidade, but "8" would
// not be.
const QStringList FormasAte5 = {"0", "1", "2", "3", "4", "5"};
const QStringList FormasSujeitasIRPJ = {"0", "1", "2", "3", "4", "5", "8"};
const QStringList FormasImuneIsenta = {"4", "5"};
const QStringList FormasRealOuIsenta = {"0", "1", "5"};
const QStringList QualificacoesFinanceiras = {"01", "02", "04"};
const QStringList QualificacoesSemImunidade = {"01", "02", "03", "04", "06", "08", "11"};
const QStringList QualificacoesImuneOuPublica = {"09", "10"};
const QStringList QualificacoesRegimePis = {"03", "07", "08", "11", "12"};
const QStringList EstimativasIRPJ = {"231901", "236201", "599301"};
const QStringList EstimativasCSLL = {"246901", "248401"};
const QStringList VariacoesInformadas = {"1", "2", "3", "4", "5"};
const QStringList VariacoesSemAlteracao = {"1", "2", "4"};
const QStringList VariacoesComAlteracao = {"3", "4", "5"};

// Declaration-level pendencies lie at group "00" with no debt; a few name
// the field they concern in the period column.
void anota(ExecucaoVerificacao& e, const QString& codigo, const QString& periodo = {}, const QString& p1 = {})
{
    // An empty code means the check passed, so check results can be handed over unexamined.
    if (codigo.isEmpty())
        return;
    QString grupo = QStringLiteral("00");
    QString formato = QStringLiteral("04");
    // The button and sheet come from the last posiciona; debt, code and one other argument stay
    // empty.
    e.AdicionaPendencia(e.BotaoPendencia, e.FichaPendencia, codigo, grupo, {}, periodo, {}, formato, p1);
}

void posiciona(ExecucaoVerificacao& e, const QString& pasta, const QString& ficha)
{
    e.BotaoPendencia = pasta;
    e.FichaPendencia = ficha;
}

bool soDigitos(const QString& texto)
{
    // Content kind 1 is the case every caller here treats as digits only.
    return Validacao::TipoConteudo(texto) == 1;
}

// A two-digit code whose number lies in minimo..maximo.
bool codigoEntre(const QString& codigo, int minimo, int maximo)
{
    // For example, "7" fails the length test, "1a" fails the digit test, and "07" with range 1..12
    // gives 7 and true; "00" fails a range starting at 1.
    if (codigo.size() != 2 || !soDigitos(codigo))
        return false;
    const int n = codigo.toInt();
    return n >= minimo && n <= maximo;
}

bool marcado(const QSqlRecord& linha, const QString& coluna)
{
    // A null or absent column reads as false.
    return linha.value(coluna).toBool();
}

QString texto(const QSqlRecord& linha, const QString& coluna)
{
    // Trimmed, so a blank-filled column reads as empty.
    return linha.value(coluna).toString().trimmed();
}

// Telephone, fax and e-mail, the same rules on the company, its
// representative and its accountant.
void confereContatos(ExecucaoVerificacao& e, const QString& dddTelefone, const QString& telefone,
                     const QString& dddFax, const QString& fax, const QString& email)
{
    // The code and number are checked on their own, then as a pair: a number without a code files
    // 000740, and a code without a number files 000770; the fax works the same way with 000780 and
    // 000820.
    anota(e, ConfereDDDPendencia(dddTelefone, TipoLinha::Telefone));
    anota(e, ConfereNumeroLinhaPendencia(telefone, TipoLinha::Telefone));
    if (telefone.isEmpty() && !dddTelefone.isEmpty())
        anota(e, QStringLiteral("000770"));
    if (!telefone.isEmpty() && dddTelefone.isEmpty())
        anota(e, QStringLiteral("000740"));
    anota(e, ConfereDDDPendencia(dddFax, TipoLinha::Fax));
    anota(e, ConfereNumeroLinhaPendencia(fax, TipoLinha::Fax));
    if (fax.isEmpty() && !dddFax.isEmpty())
        anota(e, QStringLiteral("000820"));
    if (!fax.isEmpty() && dddFax.isEmpty())
        anota(e, QStringLiteral("000780"));
    anota(e, ConfereEmailPendencia(email));
}

// The representative's and the accountant's contacts, by the suffix of
// their columns.
void confereContatosDe(ExecucaoVerificacao& e, const QSqlRecord& r, const QString& pessoa)
{
    // For example, pessoa "Representante" reads column "Nu_Telefone_Representante".
    const auto coluna = [&](const char* prefixo) { return texto(r, QLatin1String(prefixo) + pessoa); };
    confereContatos(e, coluna("Nu_DDD_Telefone_"), coluna("Nu_Telefone_"), coluna("Nu_DDD_Fax_"), coluna("Nu_Fax_"),
                    coluna("No_Email_"));
}

// The name check with its codes renumbered for another person's name.
QString confereNomeComo(const QString& nome, const QString& vazio, const QString& curto,
                        const QString& numerico)
{
    // Only the three company-name codes are mapped; any other result, empty or not, becomes empty,
    // so anota drops it.
    const QString codigo = ConfereNomePendencia(nome);
    if (codigo == QLatin1String("000550"))
        return vazio;
    if (codigo == QLatin1String("000560"))
        return curto;
    if (codigo == QLatin1String("000570"))
        return numerico;
    return {};
}

// Whether any debt of the declaration matches the condition on DEBITO.
bool temDebito(const ExecucaoVerificacao& e, const QString& condicao, const QStringList& valores)
{
    // The declaration id comes first to match the leading "Id_Declaracao = ?", followed by the
    // values in the order of the condition's own placeholders.
    QVariantList v{e.idDeclaracao()};
    for (const QString& valor : valores)
        v << valor;
    // An empty Id_Debito result is taken as no matching debt.
    return !RetornaCampo(e.banco(), QStringLiteral("DEBITO"), QStringLiteral("Id_Declaracao = ? AND ") + condicao, v,
                         QStringLiteral("Id_Debito"))
                .isEmpty();
}

bool temDebitoReceita(const ExecucaoVerificacao& e, const QStringList& receitas)
{
    // One placeholder per code, so three codes give "Co_Receita IN (?, ?, ?)".
    QStringList marcas;
    for (qsizetype i = 0; i < receitas.size(); ++i)
        marcas << QStringLiteral("?");
    return temDebito(e, QStringLiteral("Co_Receita IN (%1)").arg(marcas.join(QStringLiteral(", "))), receitas);
}

// The initial data, read once for the rules below.
struct DadosIniciais {
    // Filled once by leDadosIniciais, each with the text of its declaration column as read.
    QString S, F, Q, V, R;
    QString mes, ano;
    QString diaInicial, diaMesFinal;
    bool simples = false;
    bool inativa = false;
    bool cprb = false;

    bool simplesOuInativa() const { return simples || inativa; }
    // True only for qualifications "09" and "10".
    bool imuneOuPublica() const { return QualificacoesImuneOuPublica.contains(Q); }
};

DadosIniciais leDadosIniciais(const ExecucaoVerificacao& e)
{
    DadosIniciais d;
    d.S = e.campo(QStringLiteral("In_Situacao_PJ_Mes_Decla"));
    d.F = e.campo(QStringLiteral("In_Forma_Tributacao"));
    d.Q = e.campo(QStringLiteral("In_Qualificacao"));
    d.V = e.campo(QStringLiteral("In_Variacoes_Monetarias"));
    d.R = e.campo(QStringLiteral("In_Regime_Apuracao_PisPasep_Cofins"));
    // The year is the first four characters and the month the next two: "201403" gives ano "2014"
    // and mes "03".
    const QString mofg = e.campo(QStringLiteral("In_mofg"));
    d.ano = mofg.left(4);
    d.mes = mofg.mid(4, 2);
    d.diaInicial = e.campo(QStringLiteral("Da_Periodo_Inicial"));
    d.diaMesFinal = e.campo(QStringLiteral("Da_Periodo_Final"));
    d.simples = marcado(e.declaracao(), QStringLiteral("In_Optante_SN"));
    d.inativa = marcado(e.declaracao(), QStringLiteral("In_PJ_Inativa"));
    d.cprb = marcado(e.declaracao(), QStringLiteral("In_PJ_Optante_CPRB"));
    return d;
}

void confereRetificadora(ExecucaoVerificacao& e)
{
    // Applies only to retifying declarations, which always get 000870. An empty number then files
    // 000190. Otherwise a number that is not all digits, is all zeros, or fails either check-digit
    // test files 000191.
    if (!marcado(e.declaracao(), QStringLiteral("In_Retificadora")))
        return;
    anota(e, QStringLiteral("000870"));
    const QString numero = e.campo(QStringLiteral("Nu_Retificada"));
    if (numero.isEmpty())
        anota(e, QStringLiteral("000190"));
    else if (!soDigitos(numero) || numero == QLatin1String("000000000000") ||
             !Validacao::ConfereDVModulo11(numero, 11, 9) || !Validacao::ConfereDVModulo11(numero, 12, 9))
        anota(e, QStringLiteral("000191"));
}

void conferePeriodo(ExecucaoVerificacao& e, const DadosIniciais& d)
{
    // The day joined with the declaration month gives DDMM, for example "01" and "03" give "0103";
    // the final date is already DDMM.
    const QString inicio = d.diaInicial + d.mes;
    // If either date is invalid, 000040 is the only finding, since the later comparisons would be
    // meaningless on bad dates.
    if (!ConfereDiaMesPendencia(inicio, d.ano).isEmpty() || !ConfereDiaMesPendencia(d.diaMesFinal, d.ano).isEmpty()) {
        anota(e, QStringLiteral("000040"));
        return;
    }
    // The final month must be the declaration month: "3103" passes for mes "03".
    if (d.diaMesFinal.mid(2, 2) != d.mes)
        anota(e, QStringLiteral("000840"));
    // Both dates gain the year, for example "01032014" against "31032014", and a result of 1 files
    // 000850.
    if (Validacao::ComparaDatas(inicio + d.ano, d.diaMesFinal + d.ano, 8, 0) == 1)
        anota(e, QStringLiteral("000850"));
    // A blank first day already failed the day-and-month check above.
    if (d.diaInicial != QLatin1String("01"))
        anota(e, QStringLiteral("000860"));
}

void confereOpcoes(ExecucaoVerificacao& e, const DadosIniciais& d)
{
    // Each combination is filed on its own, so a Simples company may get several of these codes at
    // once.
    if (d.simples && d.inativa)
        anota(e, QStringLiteral("000900"));
    if (d.simples && d.Q != QLatin1String("07"))
        anota(e, QStringLiteral("000901"));
    if (d.simples && !d.cprb)
        anota(e, QStringLiteral("000902"));
    if (d.simplesOuInativa() && FormasSujeitasIRPJ.contains(d.F))
        anota(e, QStringLiteral("000905"));
    // Applies only to companies that are neither Simples nor inactive. Qualification "10" needs
    // form "8", and any other qualification needs a form from 0 to 5.
    if (!d.simplesOuInativa() && (d.Q == QLatin1String("10") ? d.F != QLatin1String("8") : !FormasAte5.contains(d.F)))
        anota(e, QStringLiteral("000907"));
}

// Options and forms that did not exist yet in the declaration's period, or
// that do not fit an inactive or Simples company.
void confereVigencia(ExecucaoVerificacao& e, const DadosIniciais& d)
{
    // Covers all of 2014 and January through November of 2015, compared as strings. The field's
    // name goes both as period and as parameter.
    if (d.ano == QLatin1String("2014") || (d.ano == QLatin1String("2015") && d.mes != QLatin1String("12"))) {
        const QString simples = QStringLiteral("PJ optante pelo Simples Nacional");
        const QString cprb = QStringLiteral("PJ Optante pela CPRB");
        if (d.simples)
            anota(e, QStringLiteral("900202"), simples, simples);
        if (d.cprb)
            anota(e, QStringLiteral("900202"), cprb, cprb);
    }
    const QString forma = QStringLiteral("Forma de Tributação do Lucro");
    const QString variacoes = QStringLiteral("Critério Reconhecimento das Variações Monetárias");
    // Simples or inactive companies must use form "9" and variations "0"; any other company must
    // not use form "9".
    if (d.simplesOuInativa() && d.F != QLatin1String("9"))
        anota(e, QStringLiteral("900175"), forma, forma);
    if (d.simplesOuInativa() && d.V != Zero)
        anota(e, QStringLiteral("900178"), variacoes, variacoes);
    if (!d.simplesOuInativa() && d.F == QLatin1String("9"))
        anota(e, QStringLiteral("900196"), forma, forma);
}

void confereQualificacao(ExecucaoVerificacao& e, const DadosIniciais& d)
{
    const bool scp = marcado(e.declaracao(), QStringLiteral("In_PJ_SCP"));
    // A qualification that is neither immune nor public must not use form "4" or "5".
    if (QualificacoesSemImunidade.contains(d.Q) && FormasImuneIsenta.contains(d.F))
        anota(e, QStringLiteral("000920"));
    if (d.F != QLatin1String("1") && marcado(e.declaracao(), QStringLiteral("In_Balanco_Suspensao")))
        anota(e, QStringLiteral("000921"));
    if (scp && d.inativa)
        anota(e, QStringLiteral("000922"));
    if (scp && (d.simples || d.imuneOuPublica()))
        anota(e, QStringLiteral("000923"));
    if (d.cprb && d.inativa)
        anota(e, QStringLiteral("000930"));
    if (d.cprb && d.imuneOuPublica())
        anota(e, QStringLiteral("000931"));
}

void confereRegimePis(ExecucaoVerificacao& e, const DadosIniciais& d)
{
    const bool realOuIsenta = FormasRealOuIsenta.contains(d.F);
    // For these qualifications with form 0, 1 or 5, the else-if chain files at most one finding.
    // Otherwise any regime other than "0", including an empty one, is filed: 000929 with the
    // form's text when the form is outside the list, else 000928 with the qualification's text.
    if (QualificacoesRegimePis.contains(d.Q) && realOuIsenta) {
        if (d.R.isEmpty() || d.R == Zero)
            anota(e, QStringLiteral("000925"));
        else if (d.R == QLatin1String("4") && d.F != QLatin1String("5"))
            anota(e, QStringLiteral("000927"), {}, RetornaFormaTributacao(e.banco(), d.F));
        else if (d.R == QLatin1String("4") && temDebito(e, QStringLiteral("In_Grupo_Tributo = ?"), {"07"}))
            anota(e, QStringLiteral("000926"));
    } else if (d.R != Zero) {
        if (!realOuIsenta)
            anota(e, QStringLiteral("000929"), {}, RetornaFormaTributacao(e.banco(), d.F));
        else
            anota(e, QStringLiteral("000928"), {}, RetornaQualificacao(e.banco(), d.Q));
    }
}

// Lucro Real Anual: monthly estimates against the suspension balance.
void confereEstimativas(ExecucaoVerificacao& e, const DadosIniciais& d)
{
    // Only form "1" is checked, and both debt lookups run before the suspension flag is read.
    if (d.F != QLatin1String("1"))
        return;
    const bool irpj = temDebitoReceita(e, EstimativasIRPJ);
    const bool csll = temDebitoReceita(e, EstimativasCSLL);
    // Without a suspension balance, each estimate kind needs a debt; with one, neither may have
    // any.
    if (!marcado(e.declaracao(), QStringLiteral("In_Balanco_Suspensao"))) {
        if (!irpj)
            anota(e, QStringLiteral("001020"));
        if (!csll)
            anota(e, QStringLiteral("001040"));
    } else {
        if (irpj)
            anota(e, QStringLiteral("001025"));
        if (csll)
            anota(e, QStringLiteral("001045"));
    }
}

void confereSituacao(ExecucaoVerificacao& e, const DadosIniciais& d)
{
    const QString& S = d.S;
    // An empty or "0" situation files 001034 and ends the check.
    if (S.isEmpty() || S == Zero) {
        anota(e, QStringLiteral("001034"));
        return;
    }
    const bool iniciaOuAltera = S == IniciouAtividades || S == QLatin1String("4");
    // If the first day is not "01", Simples or immune/public companies need situation "1" and the
    // rest need 1, 3 or 4. If it is "01", Simples and immune/public companies need 1 or 4, and
    // forms 4 and 5 need 2.
    if (d.diaInicial != QLatin1String("01")) {
        if (d.simples || d.imuneOuPublica()) {
            if (S != IniciouAtividades)
                anota(e, QStringLiteral("001041"));
        } else if (!iniciaOuAltera && S != QLatin1String("3")) {
            anota(e, QStringLiteral("001042"));
        }
    } else if (d.simples) {
        if (!iniciaOuAltera)
            anota(e, QStringLiteral("001043"));
    } else if (d.imuneOuPublica()) {
        if (!iniciaOuAltera)
            anota(e, QStringLiteral("001046"));
    } else if (FormasImuneIsenta.contains(d.F) && S != QLatin1String("2")) {
        anota(e, QStringLiteral("001044"));
    }
}

void confereVariacoes(ExecucaoVerificacao& e, const DadosIniciais& d)
{
    const QString& V = d.V;
    // For Simples or inactive companies only, the values 1 to 5 are faulted; "0", empty and other
    // values pass.
    if (d.simplesOuInativa()) {
        if (VariacoesInformadas.contains(V))
            anota(e, QStringLiteral("001039"));
        return;
    }
    if (V.isEmpty() || V == Zero) {
        anota(e, QStringLiteral("001035"));
        return;
    }
    // A change of criterion is told in a month other than January.
    const bool alteraCriterio = d.S == QLatin1String("4") && d.mes != QLatin1String("01");
    // Without a change of criterion V must be 1, 2 or 4, and with one it must be 3, 4 or 5. For
    // example, S "4", mes "06" and V "1" files 001037.
    if (!VariacoesSemAlteracao.contains(V) && !alteraCriterio)
        anota(e, QStringLiteral("001033"));
    if (alteraCriterio && !VariacoesComAlteracao.contains(V))
        anota(e, QStringLiteral("001037"));
}

void confereOpcaoMP(ExecucaoVerificacao& e, const DadosIniciais& d)
{
    // Only 2014 declarations with a situation other than "0" and option "0" are checked.
    if (d.ano != QLatin1String("2014") || d.S == Zero || e.campo(QStringLiteral("In_Opcao_MP")) != Zero)
        return;
    // Months 08 and 12 always file 001038, and months 09 to 11 do so only when the situation is
    // not "4". For example, mes "10" with S "1" files it.
    if (d.mes == QLatin1String("08") || d.mes == QLatin1String("12") ||
        (codigoEntre(d.mes, 8, 12) && d.S != QLatin1String("4")))
        anota(e, QStringLiteral("001038"));
}

} // namespace

void VerificaIdentificacao(ExecucaoVerificacao& e)
{
    posiciona(e, QStringLiteral("00"), QStringLiteral("01"));
    anota(e, ConfereCNPJPendencia(e.campo(QStringLiteral("Nu_CNPJ"))));
    const QString mofg = e.campo(QStringLiteral("In_mofg"));
    const QString mes = mofg.mid(4, 2);
    // A mofg shorter than six characters gives a short month, which files both 995015 and the
    // range code 995010.
    if (mes.size() != 2)
        anota(e, QStringLiteral("995015"));
    if (!codigoEntre(mes, 1, 12))
        anota(e, QStringLiteral("995010"));
    const QString ano = mofg.left(4);
    // Length and digits are tested first, so the string comparison runs on four digits, where it
    // orders like numbers: "2024" files 995005.
    if (ano.size() < 4 || !soDigitos(ano) || ano < QLatin1String("2014") || ano > QLatin1String("2023"))
        anota(e, QStringLiteral("995005"));
    const QString evento = e.campo(QStringLiteral("Da_Evento"));
    // An all-zeros date means no event and is skipped. Otherwise the date is reordered with
    // InverteData mode 1 before the date check.
    if (evento != QLatin1String("00000000") && !ConfereDataPendencia(Formatacao::InverteData(evento, 1)).isEmpty())
        anota(e, QStringLiteral("000050"));
}

void VerificaDadosCadastrais(ExecucaoVerificacao& e)
{
    posiciona(e, QStringLiteral("01"), QStringLiteral("02"));
    anota(e, ConfereNomePendencia(e.campo(QStringLiteral("No_Nome_Empresarial"))));
    if (e.campo(QStringLiteral("No_Logradouro")).isEmpty())
        anota(e, QStringLiteral("000640"));
    if (e.campo(QStringLiteral("No_Municipio")).isEmpty())
        anota(e, QStringLiteral("000650"));
    const QString uf = e.campo(QStringLiteral("Co_UF_Logradouro"));
    if (uf.isEmpty())
        anota(e, QStringLiteral("000660"));
    // The state is looked up even when empty, independently of 000660.
    if (!Validacao::ExisteUF(e.banco(), uf))
        anota(e, QStringLiteral("001180"));
    anota(e, ConfereCEPPendencia(e.campo(QStringLiteral("Nu_CEP_UF_Logradouro")), TipoContato::Endereco));

    const QString caixa = e.campo(QStringLiteral("Nu_Caixa_Postal"));
    const QString ufCaixa = e.campo(QStringLiteral("Co_UF_Caixa_Postal"));
    const QString cepCaixa = e.campo(QStringLiteral("Nu_CEP_Caixa_Postal"));
    // The postal box, its state and its postal code go together: each missing one is filed when at
    // least one of the other two is present. A postal code alone files 000700 and 000710.
    if (caixa.isEmpty() && !(cepCaixa.isEmpty() && ufCaixa.isEmpty()))
        anota(e, QStringLiteral("000700"));
    if (ufCaixa.isEmpty() && !(cepCaixa.isEmpty() && caixa.isEmpty()))
        anota(e, QStringLiteral("000710"));
    if (cepCaixa.isEmpty() && !(ufCaixa.isEmpty() && caixa.isEmpty()))
        anota(e, QStringLiteral("000720"));
    if (!cepCaixa.isEmpty())
        anota(e, ConfereCEPPendencia(cepCaixa, TipoContato::CaixaPostal));
    if (!ufCaixa.isEmpty() && !Validacao::ExisteUF(e.banco(), ufCaixa))
        anota(e, QStringLiteral("001180"));

    confereContatos(e, e.campo(QStringLiteral("Nu_DDD_Logradouro")), e.campo(QStringLiteral("Nu_Telefone")),
                    e.campo(QStringLiteral("Nu_DDD_Fax")), e.campo(QStringLiteral("Nu_Fax")),
                    e.campo(QStringLiteral("No_Email")));
}

void VerificaDadosIniciais(ExecucaoVerificacao& e)
{
    posiciona(e, QStringLiteral("01"), QStringLiteral("01"));
    const DadosIniciais d = leDadosIniciais(e);
    conferePeriodo(e, d);
    confereRetificadora(e);
    confereOpcoes(e, d);
    // The rules below read the qualification: without a valid one they
    // would only echo its absence.
    if (!codigoEntre(d.Q, 1, 12)) {
        anota(e, QStringLiteral("990502"));
        return;
    }
    if (d.F == QLatin1String("2") && QualificacoesFinanceiras.contains(d.Q))
        anota(e, QStringLiteral("000910"));
    confereVigencia(e, d);
    confereQualificacao(e, d);
    confereRegimePis(e, d);
    confereEstimativas(e, d);
    confereSituacao(e, d);
    confereVariacoes(e, d);
    confereOpcaoMP(e, d);
}

void VerificaRepresentante(ExecucaoVerificacao& e)
{
    posiciona(e, QStringLiteral("01"), QStringLiteral("03"));
    // Only the first row is read, and a failed query files nothing.
    QSqlQuery q(e.banco());
    q.prepare(QStringLiteral("SELECT * FROM REPRESENTANTE_RESPONSAVEL WHERE Id_Declaracao = ?"));
    q.addBindValue(e.idDeclaracao());
    if (!e.executa(q))
        return;
    if (!q.next()) {
        // With no row, only the accountant's empty-name and empty-CPF codes are filed, the same
        // ones filed below, and nothing is filed for the representative.
        anota(e, QStringLiteral("001120"));
        anota(e, QStringLiteral("001150"));
        return;
    }
    const QSqlRecord r = q.record();

    anota(e, confereNomeComo(texto(r, QStringLiteral("No_Representante")), QStringLiteral("001050"),
                             QStringLiteral("001060"), QStringLiteral("001070")));
    const QString cpfRepresentante = texto(r, QStringLiteral("Nu_CPF_Representante"));
    // An empty CPF files 001100 in place of the CPF check's result.
    anota(e, cpfRepresentante.isEmpty() ? QStringLiteral("001100") : ConfereNumeroCPFPendencia(cpfRepresentante));
    confereContatosDe(e, r, QStringLiteral("Representante"));

    anota(e, confereNomeComo(texto(r, QStringLiteral("No_Responsavel")), QStringLiteral("001120"),
                             QStringLiteral("001130"), QStringLiteral("001140")));
    const QString cpfResponsavel = texto(r, QStringLiteral("Nu_CPF_Responsavel"));
    anota(e, cpfResponsavel.isEmpty() ? QStringLiteral("001150") : ConfereNumeroCPFPendencia(cpfResponsavel));
    const QString crc = texto(r, QStringLiteral("Nu_CRC_Responsavel"));
    const QString ufCrc = texto(r, QStringLiteral("Co_UF_CRC_Responsavel"));
    // The CRC number and its state go together, and the state is looked up only when both are
    // present.
    if (!crc.isEmpty() && ufCrc.isEmpty())
        anota(e, QStringLiteral("001160"));
    if (!ufCrc.isEmpty() && crc.isEmpty())
        anota(e, QStringLiteral("001170"));
    if (!crc.isEmpty() && !ufCrc.isEmpty() && !Validacao::ExisteUF(e.banco(), ufCrc))
        anota(e, QStringLiteral("001180"));
    confereContatosDe(e, r, QStringLiteral("Responsavel"));
}
