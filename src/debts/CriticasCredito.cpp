/*
 * Whole-sheet checks for payment, deduction, PIM compensation and suspension credits. Each runs
 * its rules in a fixed order, so the first failing rule stops the sheet and names its field. The
 * result's falha holds that one rejection and avisos holds the notices gathered on the way. Field
 * checks from CriticasCampo are reused through para, which keeps their notices and stops on their
 * failure. codigoIncompativel and CodigosDepositoGrupo hold the lists that tie DARF codes to the
 * debt's group, code and type.
 */
#include "CriticasCredito.h"

#include "CNPJDebito.h"
#include "CriticasCampo.h"
#include "Validacao.h"

using namespace Validacao;

namespace {

// A critical finding given by message code, whose argumentos fill in the message.
Aviso erro(const QString& codigo, const QString& campo, const QStringList& argumentos = {})
{
    return Aviso{codigo, {}, Estilo::Critico, argumentos, campo};
}

// A critical finding whose text is given directly instead of by a message code.
Aviso literal(const QString& texto, const QString& campo)
{
    return Aviso{{}, texto, Estilo::Critico, {}, campo};
}

// Notices already collected can travel with the failure, as CriticaCompensacaoPIM does after its
// process checks.
ResultadoCritica falha(const Aviso& a, const QVector<Aviso>& avisos = {})
{
    ResultadoCritica r;
    r.falha = a;
    r.avisos = avisos;
    return r;
}

bool em(const QString& valor, const QStringList& lista) { return lista.contains(valor); }

// Rules 5 to 8 of the payment check: DARF codes tied to given debt codes.
bool codigoIncompativel(const QString& codigo, const QString& debito, const QString& tipo)
{
    const QString debito4 = debito.left(4);
    // 4028 pairs only with itself in both directions. DARF 4028 on debt 402801 passes, while DARF
    // 4028 on debt 022001, or DARF 0220 on debt 402801, is incompatible.
    if ((codigo == QLatin1String("4028") && debito4 != QLatin1String("4028"))
        || (debito4 == QLatin1String("4028") && codigo != QLatin1String("4028")))
        return true;
    const QStringList estimativa{"022001", "022008", "159901", "337301", "337308"};
    // Codes 9004, 9020 and 9045 fit only the listed estimate debt codes, and only for types 1 and
    // 2.
    if (em(codigo, {"9004", "9020", "9045"}) && !em(debito, estimativa) && (tipo == "1" || tipo == "2"))
        return true;
    if (tipo == QLatin1String("1")) {
        if (em(codigo, {"9017", "9032", "9058"}) && !em(debito, {"231901", "236201", "236208", "599301", "599308"}))
            return true;
        if (em(codigo, {"9344", "9360", "9372"}) && !em(debito, {"239001", "243001", "243008", "245601", "245608"}))
            return true;
        // For type 1, these codes must equal the debt's own first four digits. DARF 2362 on debt
        // 236208 passes; on debt 231901 it is incompatible.
        return em(codigo, {"0220", "1599", "2030", "2089", "2319", "2362", "2372", "2390", "2430", "2456", "2469",
                           "2484", "5625", "6012", "6758", "6773"})
            && codigo != debito4;
    }
    if (tipo == QLatin1String("2"))
        return em(codigo, {"0220", "1599", "2030", "2089", "2372", "3373", "5625", "6012"}) && codigo != debito4;
    return false;
}

bool grupoComEstabelecimento(const QString& grupo) { return grupo == "03" || grupo == "09"; }

// The CNPJ that a DARF of the debt must bear, or its root alone (8 digits).
QString cnpjExigido(const ContextoCredito& c)
{
    const RegistroDebito& d = c.debito;
    const QString raiz = c.declaracao.CNPJ.left(8);
    // Groups 03 and 09 require the root followed by the establishment digits, so root R and
    // establishment E give R followed by E.
    if (grupoComEstabelecimento(d.GrupoTributo))
        return raiz + d.CNPJEstabelecimento.trimmed();
    if (d.GrupoTributo == QLatin1String("10") && (d.DebitoSCP == 1 || d.DebitoSCP == 2))
        return CNPJCompleto(c.declaracao.CNPJ, d.CNPJIncorporacao);
    // Any other debt needs only the declaration's 8-digit root; cnpjDoDarf tells the two cases
    // apart by length.
    return raiz;
}

std::optional<Aviso> cnpjDoDarf(const ContextoCredito& c, const QString& cpfcnpj)
{
    const QString exigido = cnpjExigido(c);
    const QString& campo = CampoCredito::CPFCNPJ;
    // With an 8-character requirement, only the DARF's first eight digits are compared; otherwise
    // the whole CNPJ must match.
    if (exigido.size() == 8)
        return cpfcnpj.left(8) == exigido ? std::nullopt : std::optional<Aviso>(erro(QStringLiteral("001285"), campo));
    if (cpfcnpj == exigido)
        return std::nullopt;
    // The message names the establishment for groups 03 and 09, and the incorporation otherwise.
    if (grupoComEstabelecimento(c.debito.GrupoTributo))
        return literal(QStringLiteral("CNPJ do DARF diferente do CNPJ do Estabelecimento."), campo);
    return literal(QStringLiteral("CNPJ do DARF diferente do CNPJ da Incorporação."), campo);
}

// A failed field check stops the sheet; its notices go with the result.
bool para(ResultadoCritica& r, const ResultadoCritica& campo)
{
    // Notices are kept even when the field check fails.
    r.avisos += campo.avisos;
    if (!campo.falha)
        return false;
    r.falha = campo.falha;
    return true;
}

} // namespace

QStringList CodigosDepositoGrupo(const QString& grupo, const QString& coReceitaDebito)
{
    // Groups 01 to 12 have fixed deposit codes. value() gives an empty list for any group not
    // listed here.
    static const QHash<QString, QStringList> porGrupo{
        {"01", {"7429"}},
        {"02", {"7431"}},
        {"03", {"7389"}},
        {"04", {"7444"}},
        {"05", {"7485"}},
        {"06", {"7460", "0868", "1947"}},
        {"07", {"7498", "1994"}},
        {"08", {"7512"}},
        {"09", {"8047"}},
        {"10", {"7429", "7460", "7485", "7498", "8047"}},
        {"11", {"7460", "7485", "7498", "8047"}},
        {"12", {"7429", "7460", "7485", "7498", "8047"}},
    };
    // Group 13 chooses by the first four digits of the debt's own code; an unmatched code gives an
    // empty list.
    if (grupo != QLatin1String("13"))
        return porGrupo.value(grupo);
    const QString codigo = coReceitaDebito.left(4);
    if (em(codigo, {"1661", "1690", "1700", "1717", "1723", "1730", "1752", "1769", "1781", "1808", "1814", "1837"}))
        return {"3300", "8047"};
    if (em(codigo, {"2985", "2991"}))
        return {"2300", "8047"};
    return {};
}

ResultadoCritica CriticaPagamentoDarf(const ContextoCredito& c, const DarfCredito& p)
{
    const RegistroDebito& d = c.debito;
    // Arguments for the code messages: an empty first argument and the DARF code second.
    const QStringList codigoArg{QString(), p.codigo};
    if (p.periodo.isEmpty())
        return falha(erro(QStringLiteral("001550"), CampoCredito::Periodo));
    if (p.cpfcnpj.isEmpty())
        return falha(erro(QStringLiteral("001290"), CampoCredito::CPFCNPJ));
    if (p.codigo.isEmpty())
        return falha(erro(QStringLiteral("001560"), CampoCredito::Receita));
    if (!ReceitaPertenceGrupo(c.banco, p.codigo, d.GrupoTributo))
        return falha(erro(QStringLiteral("001570"), CampoCredito::Receita));
    // 9438 is refused for group 09 debts even after ReceitaPertenceGrupo accepted it.
    if (p.codigo == QLatin1String("9438") && d.GrupoTributo == QLatin1String("09"))
        return falha(erro(QStringLiteral("001572"), CampoCredito::Receita));
    // The 4028 reference rule is applied here without the empty-field exception, so an empty
    // reference fails on its length.
    if (p.codigo == QLatin1String("4028")
        && (p.referencia.size() != 5 || TipoConteudo(p.referencia) != 1 || p.referencia.count('0') == 5
            || !ConfereDVModulo11(p.referencia, 5, 9)))
        return falha(erro(QStringLiteral("001585"), CampoCredito::Referencia));
    if (codigoIncompativel(p.codigo, d.CoReceita, d.Tipo))
        return falha(erro(QStringLiteral("001600"), CampoCredito::Receita, codigoArg));
    // Deposit codes, those handed out by CodigosDepositoGrupo, are never accepted as payment
    // codes.
    if (em(p.codigo, {"7429", "7431", "7389", "7444", "7460", "7485", "7512", "7498", "8047", "1947", "1994", "2300",
                      "3300", "0868"}))
        return falha(erro(QStringLiteral("001605"), CampoCredito::Receita, codigoArg));
    if (p.vencimento.isEmpty())
        return falha(erro(QStringLiteral("001610"), CampoCredito::Vencimento));
    const std::optional<Moeda> total = CalculaTotalDarf(p.principal, p.multa, p.juros);
    // A total over 12 integer digits and a zero total both give 001620.
    if (!total || total->ehZero())
        return falha(erro(QStringLiteral("001620"), CampoCredito::Principal));
    // The amount applied may not exceed principal plus fine plus interest; the quota level has its
    // own message.
    if (p.valor > *total)
        return falha(erro(c.quota ? QStringLiteral("002790") : QStringLiteral("001630"), ColunaValorCredito(TipoCredito::Pagamento)));
    if (auto a = cnpjDoDarf(c, p.cpfcnpj))
        return falha(*a);

    ResultadoCritica r;
    // Zero applied against a principal gives a notice styled critical at quota level and
    // information at debt level. Either way it goes into avisos, not falha.
    if (p.valor.ehZero() && !p.principal.ehZero())
        r.avisos << (c.quota ? Aviso{QStringLiteral("002760"), {}, Estilo::Critico, {}, {}}
                             : Aviso{QStringLiteral("001640"), {}, Estilo::Informacao, {}, {}});
    else if (p.valor > Moeda() && p.principal.ehZero())
        r.avisos << Aviso{c.quota ? QStringLiteral("002765") : QStringLiteral("001645"), {}, Estilo::Informacao, {}, {}};
    // For type 1 debts, these DARF codes only inform when they differ from the debt's own first
    // four digits.
    if (d.Tipo == QLatin1String("1") && em(p.codigo, {"0231", "0507", "3225", "3317", "9086"})
        && p.codigo != d.CoReceita.left(4))
        r.avisos << Aviso{QStringLiteral("001602"), {}, Estilo::Informacao, codigoArg, {}};
    return r;
}

ResultadoCritica CriticaDeducaoDarf(const ContextoCredito& c, const DarfCredito& p)
{
    if (p.periodo.isEmpty())
        return falha(erro(QStringLiteral("001550"), CampoCredito::Periodo));
    if (p.cpfcnpj.isEmpty())
        return falha(erro(QStringLiteral("001290"), CampoCredito::CPFCNPJ));
    // Unlike a payment, a deduction's CNPJ must itself be a valid CNPJ, and code 8741 also needs
    // the declaration's 8-digit root.
    if (!ValidaCNPJ(p.cpfcnpj)
        || (p.codigo == QLatin1String("8741") && p.cpfcnpj.left(8) != c.declaracao.CNPJ.left(8)))
        return falha(erro(QStringLiteral("000020"), CampoCredito::CPFCNPJ));
    if (p.codigo.isEmpty())
        return falha(erro(QStringLiteral("001560"), CampoCredito::Receita));
    if (p.vencimento.isEmpty())
        return falha(erro(QStringLiteral("001610"), CampoCredito::Vencimento));
    const std::optional<Moeda> total = CalculaTotalDarf(p.principal, p.multa, p.juros);
    if (!total || total->ehZero())
        return falha(erro(QStringLiteral("001620"), CampoCredito::Principal));
    const QString campoValor = ColunaValorCredito(TipoCredito::Deducao);
    // The deduction is bounded by the principal alone, not by the DARF total, and zero is refused.
    if (p.valor > p.principal)
        return falha(erro(QStringLiteral("001830"), campoValor));
    if (p.valor.ehZero())
        return falha(erro(QStringLiteral("001840"), campoValor));
    // Debts 933101 and 874101 accept only DARF codes 9438 and 8741 respectively.
    if (c.debito.CoReceita == QLatin1String("933101") && p.codigo != QLatin1String("9438"))
        return falha(literal(QStringLiteral("Código de Receita deve ser preenchido com 9438."), CampoCredito::Receita));
    if (c.debito.CoReceita == QLatin1String("874101") && p.codigo != QLatin1String("8741"))
        return falha(literal(QStringLiteral("Código de Receita deve ser preenchido com 8741."), CampoCredito::Receita));
    return {};
}

ResultadoCritica CriticaCompensacaoPIM(const ContextoCredito& c, const CompensacaoCredito& cc)
{
    const QString& tipo = cc.tipoProcesso;
    // An empty type or "0", which ConverteDadosAntigos gives blank rows, counts as no type chosen.
    if (tipo.isEmpty() || tipo == QLatin1String("0"))
        return falha(erro(QStringLiteral("001790"), CampoCredito::TipoProcesso));
    if (em(tipo, {"1", "3", "4"}) && cc.processo.isEmpty())
        return falha(erro(QStringLiteral("001760"), CampoCredito::Processo));
    ResultadoCritica r;
    // Only type 1 gets the judicial check; CriticaProcessoCompensacao itself ignores types other
    // than 3 and 4.
    if (tipo == QLatin1String("1")
        && para(r, CriticaProcessoJudicial(c.banco, TipoCredito::CompensacaoComDarf, cc.processo, tipo, {},
                                           c.declaracao.CNPJ)))
        return r;
    if (para(r, CriticaProcessoCompensacao(cc.processo, tipo, c.declaracao.CNPJ, false, false)))
        return r;
    // The amount is checked after the process checks, and their notices go with its failure.
    if (cc.valor <= Moeda())
        return falha(erro(c.quota ? QStringLiteral("002775") : QStringLiteral("002205"),
                          ColunaValorCredito(TipoCredito::CompensacaoComDarf)),
                     r.avisos);
    // Type 1 always adds information 001730. Types other than 1, 3 and 4, such as "2" or "5", fail
    // here, but only after the amount test.
    if (tipo == QLatin1String("1"))
        r.avisos << Aviso{QStringLiteral("001730"), {}, Estilo::Informacao, {}, {}};
    else if (!em(tipo, {"3", "4"}))
        r.falha = erro(QStringLiteral("001790"), CampoCredito::TipoProcesso);
    return r;
}

ResultadoCritica CriticaSuspensao(const ContextoCredito& c, const SuspensaoCredito& s)
{
    const TipoCredito folha = TipoCredito::Suspensao;
    // Amount and motive come first; motive 7 then ends the check with no process, court or deposit
    // data.
    if (s.valor.ehZero())
        return falha(erro(QStringLiteral("001900"), ColunaValorCredito(folha)));
    if (s.motivo.isEmpty())
        return falha(erro(QStringLiteral("001910"), CampoCredito::Motivo));
    if (s.motivo.toInt() == 7)
        return {};
    if (s.processo.isEmpty())
        return falha(erro(QStringLiteral("001920"), CampoCredito::Processo));
    ResultadoCritica r;
    if (para(r, CriticaProcessoJudicial(c.banco, folha, s.processo, {}, s.motivo, c.declaracao.CNPJ)))
        return r;
    // Court, municipality and UF are required after the process, and the UF must exist in the
    // database.
    if (s.vara.trimmed().isEmpty())
        return falha(erro(QStringLiteral("001800"), CampoCredito::Vara));
    if (s.municipio.trimmed().isEmpty())
        return falha(erro(QStringLiteral("000650"), CampoCredito::Municipio));
    if (s.uf.trimmed().isEmpty())
        return falha(erro(QStringLiteral("000660"), CampoCredito::UF));
    if (!ExisteUF(c.banco, s.uf))
        return falha(erro(QStringLiteral("001180"), CampoCredito::UF));
    // Without a deposit, the sheet passes with the notices gathered so far.
    if (!s.comDeposito)
        return r;

    if (s.deposito.isEmpty())
        return falha(erro(QStringLiteral("001850"), CampoCredito::Deposito));
    if (para(r, CriticaIdentificacaoDeposito(s.deposito)))
        return r;
    if (s.periodo.isEmpty())
        return falha(erro(QStringLiteral("001550"), CampoCredito::Periodo));
    // Dates are checked with emCriticaFolha set, so the field check's before-period information is
    // not added here.
    if (para(r, CriticaDataCampo(folha, CampoCredito::Periodo, s.periodo, {}, c.edicao, true)))
        return r;
    if (s.cpfcnpj.isEmpty())
        return falha(erro(QStringLiteral("001295"), CampoCredito::CNPJDeposito));
    if (para(r, CriticaCPFCNPJ(folha, CampoCredito::CNPJDeposito, s.cpfcnpj)))
        return r;
    if (s.codigo.isEmpty())
        return falha(erro(QStringLiteral("001560"), CampoCredito::Receita));
    if (para(r, CriticaCodigoReceita(c.banco, s.codigo, QStringLiteral("001655"))))
        return r;
    if (s.vencimento.isEmpty())
        return falha(erro(QStringLiteral("001610"), CampoCredito::Vencimento));
    // The due date is compared with the deposit's period given above.
    if (para(r, CriticaDataCampo(folha, CampoCredito::Vencimento, s.vencimento, s.periodo, c.edicao, true)))
        return r;
    const std::optional<Moeda> total = CalculaTotalDarf(s.principal, s.multa, s.juros);
    if (!total || total->ehZero())
        return falha(erro(QStringLiteral("001890"), CampoCredito::Principal));
    // The deposit codes of groups 10 to 12 sit in other groups of TRIBUTO:
    // the codes prescribed for the group pass before the group test.
    const QStringList aceitos = CodigosDepositoGrupo(c.debito.GrupoTributo, c.debito.CoReceita);
    // For example, a group 13 debt 166101 accepts 3300 and 8047 at once. Any other code must
    // belong to the group in TRIBUTO, and with a non-empty list it is still refused with 001770.
    if (aceitos.contains(s.codigo))
        return r;
    if (!ReceitaDepositoPertenceGrupo(c.banco, s.codigo, c.debito.GrupoTributo, true))
        return falha(erro(QStringLiteral("001765"), CampoCredito::Receita));
    if (!aceitos.isEmpty())
        return falha(erro(QStringLiteral("001770"), CampoCredito::Receita));
    return r;
}
