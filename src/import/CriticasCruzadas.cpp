/*
 * Runs the cross-column checks of one imported sheet row. Each sheet code maps to a table of rules
 * keyed by column name. On first use for a sheet, the table is resolved into a per-column vector
 * of check functions and cached in imp.estado. Criticas_Cruzadas walks the table columns in step
 * with the layout fields and calls each column's check with a Cruzada view of the row, the current
 * debt and the declaration. Every code a check returns becomes one error row. Afterwards the
 * deposit identification of sheets 14 and 24 is trimmed in the row.
 */
#include "CriticasCruzadas.h"

#include "CNPJDebito.h"
#include "CriticasCredito.h"
#include "ErrosImportacao.h"
#include "ReceitasImportacao.h"
#include "SomaMoeda.h"
#include "Validacao.h"

#include <QStringList>
#include <algorithm>
#include <span>

using namespace Validacao;

namespace {

// The empty string that every check returns for a pass.
const QString Ok;

bool Em(const QString& valor, std::initializer_list<const char*> lista)
{
    for (const char* item : lista)
        if (valor == QLatin1String(item))
            return true;
    return false;
}

bool SoZeros(const QString& t) { return !t.isEmpty() && t.count(u'0') == t.size(); }

char16_t MinusculaAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

char16_t Unidade(QChar c) { return c.unicode(); }
char16_t Unidade(char c) { return uchar(c); }

// Case-blind match of column names. They are ASCII but for a few, which
// alone pay for Unicode case folding; the rules ask thousands of times a run.
template <typename Nome>
bool MesmoNome(QStringView coluna, Nome nome)
{
    // Only the shared prefix is compared here; the final size test makes a longer name a mismatch.
    const qsizetype n = std::min<qsizetype>(coluna.size(), nome.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = coluna[i].unicode();
        const char16_t b = Unidade(nome[i]);
        // As soon as either side has a non-ASCII unit, the whole comparison goes to Qt's
        // case-insensitive compare. For example, "In_Balanço_Redução" takes that path at "ç",
        // while "va_juros" against "Va_Juros" stays on the ASCII path.
        if (a >= 0x80 || b >= 0x80)
            return QAnyStringView::compare(coluna, nome, Qt::CaseInsensitive) == 0;
        if (MinusculaAscii(a) != MinusculaAscii(b))
            return false;
    }
    return coluna.size() == nome.size();
}

// The row under check with the run it belongs to.
struct Cruzada {
    Importacao& imp;
    QString ficha;
    const LinhaDestino& linha;

    // Returns the column's index in the row, or -1 when no column has that name.
    int indice(const QString& coluna) const
    {
        // The rules mostly spell names as declared.
        if (linha.indice) {
            // The exact-name hash is tried first; only a miss pays for the case-blind scan below.
            const auto i = linha.indice->constFind(coluna);
            if (i != linha.indice->constEnd())
                return *i;
        }
        for (qsizetype i = 0; i < linha.colunas->size(); ++i) {
            const QString& nome = (*linha.colunas)[i].nome;
            // Comparing sizes first skips MesmoNome for most columns.
            if (nome.size() == coluna.size() && MesmoNome(nome, QStringView(coluna)))
                return int(i);
        }
        return -1;
    }
    // A column by its index or by its name.
    QVariant bruto(int coluna) const { return coluna < 0 ? QVariant() : linha.valores[coluna]; }
    QVariant bruto(const QString& coluna) const { return bruto(indice(coluna)); }
    template <typename Coluna>
    QString texto(const Coluna& coluna) const { return bruto(coluna).toString().trimmed(); }
    template <typename Coluna>
    Moeda valor(const Coluna& coluna) const { return Moeda::deColuna(bruto(coluna)); }
    template <typename Coluna>
    bool logico(const Coluna& coluna) const
    {
        const QString t = texto(coluna);
        // Blank and "0" are false; any other text is true.
        return !t.isEmpty() && t != QLatin1String("0");
    }

    const RegistroDebito& debito() const { return imp.estado.DebitoAtual; }
    const RegistroDeclaracao& declaracao() const { return imp.estado.DeclaracaoAtual; }
    // The first eight characters of the declaration's CNPJ, compared with the same prefix of a
    // row's CNPJ.
    QStringView raiz() const { return QStringView(declaracao().CNPJ).left(8); }
};

// The codes of a column's failed rules, separated by blanks; empty when the
// column passes. coluna is the column's index in the row.
using Verificacao = QString (*)(const Cruzada&, int coluna);

struct RegraColuna {
    // Matched against the table's column names with MesmoNome, so case does not matter.
    const char* coluna; // UTF-8 ("In_Balanço_Redução")
    Verificacao verifica;
};

QString CNPJDoDarf(const Cruzada& c, int coluna)
{
    const QString texto = c.texto(coluna);
    const QStringView cnpj = texto;
    const RegistroDebito& d = c.debito();
    const QString& grupo = d.GrupoTributo;
    // Groups 03 and 09 check the root and the last six characters separately, so both codes can
    // come back, joined by a blank.
    if (Em(grupo, {"03", "09"})) {
        QStringList falhas;
        if (cnpj.left(8) != c.raiz())
            falhas << QStringLiteral("900625");
        if (cnpj.right(6) != QStringView(d.CNPJEstabelecimento).trimmed().right(6))
            falhas << QStringLiteral("900610");
        return falhas.join(u' ');
    }
    // Group 10 with SCP mark 1 or 2 needs the whole CNPJ built by CNPJCompleto; every other case
    // compares only the root.
    if (grupo == QLatin1String("10") && (d.DebitoSCP == 1 || d.DebitoSCP == 2))
        return cnpj == CNPJCompleto(c.declaracao().CNPJ, d.CNPJIncorporacao) ? Ok : QStringLiteral("900615");
    return cnpj.left(8) == c.raiz() ? Ok : QStringLiteral("900625");
}

bool Quota(const Cruzada& c) { return c.ficha == QLatin1String("31"); }

// Principal, fine and interest not all 0.
bool DarfComValor(const Cruzada& c)
{
    return !c.valor(QStringLiteral("Va_Principal")).ehZero() || !c.valor(QStringLiteral("Va_Multa")).ehZero()
        || !c.valor(QStringLiteral("Va_Juros")).ehZero();
}

// Ignores its column: the rule is placed on Va_Juros but reads all three amounts by name.
QString JurosDarf(const Cruzada& c, int)
{
    return DarfComValor(c) ? Ok : QStringLiteral("900660");
}

QString ReceitaPagamento(const Cruzada& c, int coluna)
{
    const QString codigo = c.texto(coluna);
    if (!ReceitaDoGrupo(c.imp.estado, codigo, c.debito().GrupoTributo))
        return Quota(c) ? QStringLiteral("900940") : QStringLiteral("900630");
    // Group 09 also refuses codes starting with "9438" even when they belong to the group.
    return c.debito().GrupoTributo == QLatin1String("09") && codigo.startsWith(QLatin1String("9438"))
               ? QStringLiteral("900631") : Ok;
}

QString VencimentoPagamento(const Cruzada& c, int coluna)
{
    return ValidaData(c.texto(coluna)) ? Ok : QStringLiteral("900651");
}

QString ReferenciaPagamento(const Cruzada& c, int coluna)
{
    // Only revenue "4028" needs a reference; for it the value must be non-blank, not all zeros,
    // pass TipoConteudo and pass the mod-11 check.
    if (c.texto(QStringLiteral("Co_Receita")) != QLatin1String("4028"))
        return Ok;
    const QString ref = c.texto(coluna);
    return !ref.isEmpty() && !SoZeros(ref) && TipoConteudo(ref) == 1 && ConfereDVModulo11(ref, 5, 9)
               ? Ok : QStringLiteral("900650");
}

QString ValorPago(const Cruzada& c, int coluna)
{
    const SomaMoeda total = Soma({c.valor(QStringLiteral("Va_Principal")), c.valor(QStringLiteral("Va_Multa")),
                                  c.valor(QStringLiteral("Va_Juros"))});
    // The paid value may not exceed principal plus fine plus interest, summed as SomaMoeda. The
    // code written depends on whether the sheet is "31".
    return SomaMoeda(c.valor(coluna)) > total ? (Quota(c) ? QStringLiteral("900820") : QStringLiteral("900670")) : Ok;
}

const RegraColuna RegrasPagamento[] = {
    {"Nu_CNPJ_DARF", CNPJDoDarf},
    {"Co_Receita", ReceitaPagamento},
    {"Da_Vencimento", VencimentoPagamento},
    {"Nu_Referencia", ReferenciaPagamento},
    {"Va_Juros", JurosDarf},
    {"Va_Pago_Debito", ValorPago},
};

QString PeriodoDeducao(const Cruzada& c, int coluna)
{
    return ValidaData(c.texto(coluna)) ? Ok : QStringLiteral("900870");
}

QString CNPJDeducao(const Cruzada& c, int coluna)
{
    // The root check applies only when the debt's revenue is 874101.
    return c.debito().CoReceita == QLatin1String("874101") && c.texto(coluna).left(8) != c.raiz()
               ? QStringLiteral("901080") : Ok;
}

QString ReceitaDeducao(const Cruzada& c, int coluna)
{
    const QString& receitaDebito = c.debito().CoReceita;
    const QString codigo = c.texto(coluna);
    // Each of the two debt revenues allows one deduction code, and each has its own failure code.
    if (receitaDebito == QLatin1String("933101") && codigo != QLatin1String("9438"))
        return QStringLiteral("901090");
    if (receitaDebito == QLatin1String("874101") && codigo != QLatin1String("8741"))
        return QStringLiteral("901095");
    return Ok;
}

QString ValorDeducao(const Cruzada& c, int coluna)
{
    return c.valor(coluna) > c.valor(QStringLiteral("Va_Principal")) ? QStringLiteral("900880") : Ok;
}

const RegraColuna RegrasDeducao[] = {
    {"Da_Periodo_Apuracao", PeriodoDeducao},
    {"Nu_CNPJ_DARF", CNPJDeducao},
    {"Co_Receita", ReceitaDeducao},
    {"Va_Juros", JurosDarf},
    {"Va_Deducao_Debito", ValorDeducao},
};

bool ProcessoValido(const Cruzada& c, const QString& processo)
{
    return TipoConteudo(processo) == 1 && ValidaNumeroProcesso(processo, c.declaracao().CNPJ) == 0;
}

QString ProcessoParcelamento(const Cruzada& c, int coluna)
{
    const QString processo = c.texto(coluna);
    const QString tipo = c.texto(QStringLiteral("In_Tipo_processo"));
    // A blank process fails before the type is read. Types other than 1 and 5 pass with any
    // non-blank value.
    if (processo.isEmpty())
        return QStringLiteral("900711");
    if (tipo == QLatin1String("1")) {
        if (processo.size() != 17)
            return QStringLiteral("900753");
        return ProcessoValido(c, processo) ? Ok : QStringLiteral("900750");
    }
    if (tipo == QLatin1String("5")) {
        if (processo.size() != 23)
            return QStringLiteral("900754");
        return ProcessoValido(c, processo) ? Ok : QStringLiteral("900751");
    }
    return Ok;
}

const RegraColuna RegrasParcelamento[] = {
    {"Nu_Processo", ProcessoParcelamento},
};

QString TipoProcessoCompensacao(const Cruzada& c, int coluna)
{
    return Em(c.texto(coluna), {"1", "3", "4"}) ? Ok : QStringLiteral("900705");
}

QString ProcessoCompensacao(const Cruzada& c, int coluna)
{
    const QString tipo = c.texto(QStringLiteral("In_Tipo_processo"));
    const QString processo = c.texto(coluna);
    if (processo.isEmpty())
        return QStringLiteral("900710");
    if (tipo == QLatin1String("1")) {
        // Type 1 accepts 17 or 21 characters, types 3 and 4 need 24, and other types pass once the
        // process is non-blank.
        if (processo.size() != 17 && processo.size() != 21)
            return QStringLiteral("900752");
        return ProcessoValido(c, processo) ? Ok : QStringLiteral("900750");
    }
    if (Em(tipo, {"3", "4"})) {
        if (processo.size() != 24)
            return QStringLiteral("901130");
        if (TipoConteudo(processo) != 1 || !ValidaNumeroDComp(processo))
            return QStringLiteral("901100");
        // The 17th character is tested first; "2" there fails regardless of the 18th.
        if (processo[16] == u'2')
            return QStringLiteral("901110");
        // As the sheets and the pendencies ask, and the message says: the
        // 18th digit must be 3 or 7.
        if (processo[16] == u'1' && processo[17] != u'3' && processo[17] != u'7')
            return QStringLiteral("901120");
    }
    return Ok;
}

const RegraColuna RegrasCompensacao[] = {
    {"In_Tipo_processo", TipoProcessoCompensacao},
    {"Nu_Processo", ProcessoCompensacao},
};

// The suspension's reason and whether it has a judicial deposit.
struct MotivoSuspensao {
    QString motivo;
    bool deposito;

    explicit MotivoSuspensao(const Cruzada& c)
        : motivo(c.texto(QStringLiteral("In_Motivo_Suspensao"))), deposito(c.logico(QStringLiteral("In_Tipo_Suspensao")))
    {
    }
    // Reason 07 forbids the process and court columns and cannot have a deposit.
    bool motivo07() const { return motivo == QLatin1String("07"); }
};

QString TipoSuspensao(const Cruzada& c, int)
{
    const MotivoSuspensao s(c);
    if (s.motivo == QLatin1String("02") && !s.deposito)
        return QStringLiteral("901030");
    return s.motivo07() && s.deposito ? QStringLiteral("900805") : Ok;
}

QString ProcessoJudicial(const QString& processo)
{
    if (processo.isEmpty())
        return QStringLiteral("900745");
    if (processo.size() != 20)
        return QStringLiteral("900472");
    if (TipoConteudo(processo) != 1)
        return QStringLiteral("900020");
    const int cnj = ValidaProcessoCNJ(processo);
    if (cnj != 0 && cnj != 3)
        return QStringLiteral("900474");
    // After length, digit and CNJ checks (results 0 and 3 pass), a 14th character of 2, 5, 6, 7 or
    // 9 fails.
    return QStringLiteral("25679").contains(processo[13]) ? QStringLiteral("900473") : Ok;
}

QString ProcessoSuspensao(const Cruzada& c, int coluna)
{
    const QString t = c.texto(coluna);
    // Reason 07 accepts only a blank process; any other reason runs the judicial process checks.
    if (MotivoSuspensao(c).motivo07())
        return t.isEmpty() ? Ok : QStringLiteral("900825");
    return ProcessoJudicial(t);
}

// The court, its town and state.
QString JuizoSuspensao(const Cruzada& c, int coluna)
{
    const QString t = c.texto(coluna);
    if (MotivoSuspensao(c).motivo07())
        return t.isEmpty() ? Ok : QStringLiteral("900825");
    return t.isEmpty() ? QStringLiteral("900746") : Ok;
}

QString IdentificacaoDeposito(const Cruzada& c, int coluna)
{
    const QString t = c.texto(coluna);
    // Without a deposit the identification must be blank. With one it must be present, valid, at
    // most 16 characters once trimmed, and have four blank trailing characters in the raw value.
    if (!MotivoSuspensao(c).deposito)
        return t.isEmpty() ? Ok : QStringLiteral("900775");
    if (t.isEmpty())
        return QStringLiteral("900020");
    if (!ValidaIdentificacaoDeposito(t))
        return QStringLiteral("900714");
    // The raw value is read here because Criticas_Cruzadas trims this column only after all checks
    // have run.
    const QString bruto = c.bruto(coluna).toString();
    return bruto.right(4).trimmed().isEmpty() && t.size() <= 16 ? Ok : QStringLiteral("900715");
}

// The deposit's period, CNPJ and due date: present exactly with a deposit.
QString DadoDeposito(const Cruzada& c, int coluna)
{
    const QString t = c.texto(coluna);
    if (!MotivoSuspensao(c).deposito)
        return t.isEmpty() ? Ok : QStringLiteral("900775");
    return t.isEmpty() ? QStringLiteral("900020") : Ok;
}

QString ReceitaDeposito(const Cruzada& c, int coluna)
{
    const QString codigo = c.texto(coluna);
    const MotivoSuspensao s(c);
    if (!s.deposito)
        return codigo.isEmpty() || codigo == QLatin1String("0000") ? Ok : QStringLiteral("900775");
    if (codigo.isEmpty() || codigo == QLatin1String("0000"))
        return QStringLiteral("900020");
    const RegistroDebito& d = c.debito();
    QStringList falhas;
    // Group membership and the reason-specific allow list are tested independently, so both codes
    // can come back.
    if (!ReceitaDepositoPertenceGrupo(c.imp.banco, codigo, d.GrupoTributo, true))
        falhas << QStringLiteral("900760");
    const QStringList permitidos = CodigosDepositoGrupo(d.GrupoTributo, d.CoReceita);
    // The allow list applies only to the listed reasons and only when CodigosDepositoGrupo returns
    // a non-empty list.
    if (Em(s.motivo, {"01", "02", "03", "04", "08", "09", "10", "11", "12"}) && !permitidos.isEmpty()
        && !permitidos.contains(codigo))
        falhas << QStringLiteral("900765");
    return falhas.join(u' ');
}

QString ValorDeposito(const Cruzada& c, int coluna)
{
    // Without a deposit the amount must be zero; with one any amount passes.
    return MotivoSuspensao(c).deposito || c.valor(coluna).ehZero() ? Ok : QStringLiteral("900775");
}

QString JurosDeposito(const Cruzada& c, int coluna)
{
    if (!MotivoSuspensao(c).deposito)
        return c.valor(coluna).ehZero() ? Ok : QStringLiteral("900775");
    // With a deposit, the interest column falls back to the rule that principal, fine and interest
    // are not all zero.
    return JurosDarf(c, coluna);
}

// The three court columns share one check, and so do the deposit's period, CNPJ and due date.
const RegraColuna RegrasSuspensao[] = {
    {"In_Tipo_Suspensao", TipoSuspensao},
    {"Nu_Processo", ProcessoSuspensao},
    {"Nu_Vara", JuizoSuspensao},
    {"No_Municipio", JuizoSuspensao},
    {"Co_UF", JuizoSuspensao},
    {"Co_Identificacao_Deposito", IdentificacaoDeposito},
    {"Da_Periodo_Apuracao", DadoDeposito},
    {"Nu_CNPJ", DadoDeposito},
    {"Da_Vencimento", DadoDeposito},
    {"Co_Receita", ReceitaDeposito},
    {"Va_Principal", ValorDeposito},
    {"Va_Multa", ValorDeposito},
    {"Va_Juros", JurosDeposito},
};

// In_Debito_SCP as TRIBUTO gives it for a known code.
QString DebitoSCP(const Cruzada& c, int coluna)
{
    const QString scp = ObtemDebitoSCP(c.imp.estado, c.texto(QStringLiteral("Co_Receita")));
    // Codes that ObtemDebitoSCP does not know, that is with an empty result, pass with any mark.
    return scp.isEmpty() || scp == c.texto(coluna) ? Ok : QStringLiteral("900535");
}

bool IrpjOuCsll(const Cruzada& c)
{
    return Em(c.texto(QStringLiteral("In_Grupo_Tributo")), {"01", "05"});
}

// Only the mark, when set, asks for the debt's group and code.
QString BalancoReducao(const Cruzada& c, int coluna)
{
    if (!c.logico(coluna))
        return Ok;
    const QString codigo = c.texto(QStringLiteral("Co_Receita"));
    // A set mark needs no suspension balance on the declaration, group 01 or 05, periodicity "M",
    // and a revenue whose first four characters are not in the list.
    const bool permitido = !c.declaracao().BalancoSuspensao && IrpjOuCsll(c)
        && c.texto(QStringLiteral("In_Periodicidade")) == QLatin1String("M")
        && !Em(codigo.left(4), {"3317", "9086", "0231", "0507", "3225"});
    return permitido ? Ok : QStringLiteral("900500");
}

QString SaldoQuotas(const Cruzada& c, int coluna)
{
    if (!c.logico(coluna))
        return Ok;
    const QString situacao = c.declaracao().SituacaoEspecial.trimmed();
    // Special situation "1" refuses the mark outright. Situations other than "0" and "1" accept it
    // without further tests.
    if (situacao == QLatin1String("1"))
        return QStringLiteral("900530");
    if (situacao != QLatin1String("0"))
        return Ok;
    const QString codigo = c.texto(QStringLiteral("Co_Receita"));
    // Periodicity must be "T" and the group 01 or 05. Characters 5 and 6 of the code must not be
    // "10", and group 01 refuses the four listed codes.
    const bool permitido = c.texto(QStringLiteral("In_Periodicidade")) == QLatin1String("T") && IrpjOuCsll(c)
        && codigo.mid(4, 2) != QLatin1String("10")
        && !(c.texto(QStringLiteral("In_Grupo_Tributo")) == QLatin1String("01")
             && Em(codigo, {"208902", "208909", "562502", "562509"}));
    return permitido ? Ok : QStringLiteral("900520");
}

const RegraColuna RegrasDebitoMes[] = {
    {"In_Debito_SCP", DebitoSCP},
    {"In_Balanço_Redução", BalancoReducao},
    {"In_saldo_quotas", SaldoQuotas},
};

QString QuotasTrimAnterior(const Cruzada& c, int coluna)
{
    const Moeda valor = c.valor(QStringLiteral("Va_Debito"));
    const QString quotas = c.texto(coluna);
    // Amounts are in cents: a debt of 3000.00 or more needs 2 or 3 quotas, one from 2000.00 up to
    // 3000.00 needs exactly 2, and smaller debts pass.
    if (valor >= Moeda::deCentavos(300000))
        return Em(quotas, {"2", "3"}) ? Ok : QStringLiteral("901175");
    if (valor >= Moeda::deCentavos(200000))
        return quotas == QLatin1String("2") ? Ok : QStringLiteral("901170");
    return Ok;
}

const RegraColuna RegrasDebitoTrimAnterior[] = {
    {"Nu_Qtd_Quotas", QuotasTrimAnterior},
    {"In_Debito_SCP", DebitoSCP},
};

// The spans point into the static tables, so they stay valid for the whole run. An unknown sheet
// gets an empty span and no checks.
std::span<const RegraColuna> RegrasDaFicha(const QString& ficha)
{
    switch (NumeroFicha(ficha)) {
    case 11: case 21: case 31:
        return RegrasPagamento;
    case 16:
        return RegrasDeducao;
    case 15: case 25:
        return RegrasParcelamento;
    case 12: case 22: case 32:
        return RegrasCompensacao;
    case 14: case 24:
        return RegrasSuspensao;
    case 10:
        return RegrasDebitoMes;
    case 20:
        return RegrasDebitoTrimAnterior;
    default:
        return {};
    }
}

// The check of each column of the sheet's table, null where none applies.
QVector<Verificacao> VerificacoesDasColunas(const QString& ficha, const QVector<ColunaDestino>& colunas)
{
    const std::span<const RegraColuna> regras = RegrasDaFicha(ficha);
    QVector<Verificacao> porColuna(colunas.size(), nullptr);
    // When several rules match one column, the last match in the table wins. Unmatched columns
    // stay null and are skipped.
    for (qsizetype k = 0; k < colunas.size(); ++k)
        for (const RegraColuna& r : regras)
            if (MesmoNome(QStringView(colunas[k].nome), QUtf8StringView(r.coluna)))
                porColuna[k] = r.verifica;
    return porColuna;
}

} // namespace

// The checks of each sheet's columns, resolved once a run.
struct VerificacoesCruzadas {
    // Keyed by sheet code. The column list of the first row of a sheet fixes the checks used for
    // every later row of that sheet in the run.
    QHash<QString, QVector<Verificacao>> porFicha;
};

bool Criticas_Cruzadas(Importacao& imp, const FichaLayout& ficha, LinhaDestino& linha)
{
    // A row without a column list has nothing to check and passes.
    if (!linha.colunas)
        return true;
    std::shared_ptr<VerificacoesCruzadas>& cache = imp.estado.Cruzadas;
    if (!cache)
        cache = std::make_shared<VerificacoesCruzadas>();
    auto resolvidas = cache->porFicha.constFind(ficha.Nu_Ficha);
    if (resolvidas == cache->porFicha.constEnd())
        resolvidas = cache->porFicha.insert(ficha.Nu_Ficha, VerificacoesDasColunas(ficha.Nu_Ficha, *linha.colunas));
    const QVector<Verificacao>& verificacoes = *resolvidas;
    const Cruzada c{imp, ficha.Nu_Ficha, linha};
    qsizetype campo = 0;
    // Finds the layout entry of the first table field, so that campo and k advance together and
    // error rows carry layout numbers.
    while (campo < ficha.linhas.size() && ficha.linhas[campo].Nu_Ordem_Layout != ficha.Nu_Pri_Cpo_Layout)
        ++campo;
    bool ok = true;
    // The loop stops at the last table field, at the end of the resolved checks, or at the end of
    // the layout entries, whichever comes first.
    for (int k = ficha.Nu_Pri_Cpo_Tabela; k <= ficha.Nu_Ult_Cpo_Tabela && k < verificacoes.size()
                                          && campo < ficha.linhas.size();
         ++k, ++campo) {
        if (!verificacoes[k])
            continue;
        const QString falhas = verificacoes[k](c, k);
        if (falhas.isEmpty())
            continue;
        // Each code in the space-separated result writes its own error row against the same layout
        // field.
        const QStringList codigos = falhas.split(u' ', Qt::SkipEmptyParts);
        for (const QString& codigo : codigos)
            GravaErroImportacao(imp, imp.estado.NumeroSequencia, QLatin1Char('R') + ficha.Nu_Ficha,
                                QString::number(ficha.linhas[campo].Nu_Ordem_Layout), codigo);
        // A non-empty result always yields at least one code, so any failing column makes the row
        // fail.
        ok = ok && codigos.isEmpty();
    }
    const int deposito = Em(ficha.Nu_Ficha, {"14", "24"}) ? c.indice(QStringLiteral("Co_Identificacao_Deposito")) : -1;
    // The deposit identification is trimmed only after the checks, since IdentificacaoDeposito
    // needs the raw trailing characters.
    if (deposito >= 0)
        linha.valores[deposito] = linha.valores[deposito].toString().trimmed();
    return ok;
}
