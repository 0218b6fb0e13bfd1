/*
 * Computes the initial-data sheet's field states as plain functions over one DadosIniciais value.
 * Each regra function decides one field's enabled flag, value and offered codes from fields that
 * were decided earlier, so a rule must run after the rules it reads. Carrega runs every rule in
 * dependency order. Each Muda function stores the changed answer, reruns the rules downstream of
 * it, if there are any, and returns message codes for the sheet to show. desliga and fixa are the
 * two ways a rule locks a field.
 */
#include "RegrasDadosIniciais.h"

namespace RegrasDadosIniciais {

namespace {

// The value a list falls back to when it is locked, blank or no longer allowed.
const QString Zero = QStringLiteral("0");

// A disabled box is also unchecked, so every later rule that reads marcada sees false.
void desliga(CaixaDadosIniciais& c)
{
    c.marcada = false;
    c.habilitada = false;
}

// The default empty oferta offers every code; callers that pass {{valor}, {}} narrow the list to
// the one locked code.
void fixa(ListaDadosIniciais& l, const QString& valor, OfertaLista oferta = {})
{
    l.valor = valor;
    l.habilitada = false;
    l.oferta = std::move(oferta);
}

// The comparison is exact, so "09" or " 9" does not match "9".
bool entre(const QString& valor, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (valor == QLatin1String(c))
            return true;
    return false;
}

// Qualification codes 09 and 10 are treated alike by the SCP, CPRB and situation rules.
bool imuneOuPublica(const DadosIniciais& d)
{
    return entre(d.qualificacao.valor, {"09", "10"});
}

// 1: inactivity in the month exists from 2016 on.
void regraInativa(DadosIniciais& d)
{
    // While ano still holds its default 0, the box is switched off.
    if (d.ano > 2015)
        d.inativa.habilitada = true;
    else
        desliga(d.inativa);
}

// 2
void regraSimples(DadosIniciais& d)
{
    // PermiteSimples reads inativa.marcada, which regraInativa may just have cleared, so this rule
    // must run after regraInativa.
    if (PermiteSimples(d))
        d.optanteSN.habilitada = true;
    else
        desliga(d.optanteSN);
}

// 3
void regraQualificacao(DadosIniciais& d)
{
    // With Simples checked, the qualification is locked to 07 and only 07 is offered. Otherwise
    // every code is offered again and the previous value is kept, with a blank value becoming 07.
    if (d.optanteSN.marcada) {
        fixa(d.qualificacao, QStringLiteral("07"), {{QStringLiteral("07")}, {}});
        return;
    }
    d.qualificacao.oferta = {};
    d.qualificacao.habilitada = true;
    if (d.qualificacao.valor.trimmed().isEmpty())
        d.qualificacao.valor = QStringLiteral("07");
}

// 4
void regraFormaTributacao(DadosIniciais& d)
{
    // Precedence: inactive or Simples forces 9; otherwise qualification 10 forces 8; otherwise 8
    // and 9 are hidden. Example: unchecking Simples while F is 9 falls to the last branch, and F
    // becomes 1.
    if (d.inativa.marcada || d.optanteSN.marcada) {
        fixa(d.formaTributacao, QStringLiteral("9"), {{QStringLiteral("9")}, {}});
    } else if (d.qualificacao.valor == QLatin1String("10")) {
        fixa(d.formaTributacao, QStringLiteral("8"), {{QStringLiteral("8")}, {}});
    } else {
        d.formaTributacao.oferta = {{}, {QStringLiteral("8"), QStringLiteral("9")}};
        d.formaTributacao.habilitada = true;
        if (d.formaTributacao.valor.trimmed().isEmpty() || entre(d.formaTributacao.valor, {"8", "9"}))
            d.formaTributacao.valor = QStringLiteral("1");
    }
}

// 5: a suspension balance belongs to the annual real profit only.
void regraBalancoSuspensao(DadosIniciais& d)
{
    // This reads F, so it must follow regraFormaTributacao; a reset of F to 1 enables the box.
    if (d.formaTributacao.valor == QLatin1String("1"))
        d.balancoSuspensao.habilitada = true;
    else
        desliga(d.balancoSuspensao);
}

// 6
void regraSCP(DadosIniciais& d)
{
    // This reads the Simples and inactive boxes after earlier rules may have cleared them.
    if (!imuneOuPublica(d) && !d.inativa.marcada && !d.optanteSN.marcada)
        d.scp.habilitada = true;
    else
        desliga(d.scp);
}

// 7
void regraCPRB(DadosIniciais& d)
{
    // When CPRB cannot apply, it is hidden as well as off. With Simples checked it is forced on
    // and locked. Unchecking Simples only re-enables it, and MudaOptanteCPRB's caller
    // MudaOptanteSN clears it afterwards.
    if (imuneOuPublica(d) || !PermiteSimples(d)) {
        desliga(d.optanteCPRB);
        d.optanteCPRB.visivel = false;
        return;
    }
    d.optanteCPRB.visivel = true;
    if (d.optanteSN.marcada) {
        d.optanteCPRB.marcada = true;
        d.optanteCPRB.habilitada = false;
    } else {
        d.optanteCPRB.habilitada = true;
    }
}

// 8, with the list kept disabled before 2011, when it did not exist.
void regraSituacaoMes(DadosIniciais& d)
{
    ListaDadosIniciais& s = d.situacaoMes;
    s.habilitada = true;
    // A blank value, or one the new oferta excludes, becomes Zero.
    const auto zeraSe = [&s](std::initializer_list<const char*> codigos) {
        if (s.valor.trimmed().isEmpty() || entre(s.valor, codigos))
            s.valor = Zero;
    };
    // When the month does not start on 01, a restricted company is locked at 1, and any other
    // company loses code 2. Otherwise F 4 or 5 removes code 2, and a restricted company loses 2
    // and 3. Example: restricted, D1 "01", S "3" goes to the last branch, so S becomes "0".
    const bool restrita = d.optanteSN.marcada || imuneOuPublica(d);
    if (d.diaInicial != QLatin1String("01")) {
        if (restrita) {
            fixa(s, QStringLiteral("1"), {{QStringLiteral("1")}, {}});
        } else {
            s.oferta = {{}, {QStringLiteral("2")}};
            zeraSe({"2"});
        }
    } else if (!restrita && !entre(d.formaTributacao.valor, {"4", "5"})) {
        s.oferta = {};
    } else if (!restrita) {
        s.oferta = {{}, {QStringLiteral("2")}};
        zeraSe({"2"});
    } else {
        s.oferta = {{}, {QStringLiteral("2"), QStringLiteral("3")}};
        zeraSe({"2", "3"});
    }
    // The oferta and value are still worked out before 2011; only the enabled flag is forced off.
    if (d.ano < 2011)
        s.habilitada = false;
}

// 9: the options of the 2014 law apply to the second half of 2014 only.
void regraOpcaoMP(DadosIniciais& d)
{
    const QString& s = d.situacaoMes.valor;
    // Months 8 and 12 of 2014 always qualify; months 9 to 11 qualify only when S is neither 0 nor
    // 4. Example: 2014/10 with S "0" locks the option at "0". This reads S, so it runs after
    // regraSituacaoMes.
    const bool usavel = d.ano == 2014
        && (d.mes == 8 || d.mes == 12 || (d.mes > 7 && s != Zero && s != QLatin1String("4")));
    if (!usavel) {
        fixa(d.opcaoMP, Zero);
        return;
    }
    d.opcaoMP.habilitada = true;
    if (d.opcaoMP.valor.trimmed().isEmpty())
        d.opcaoMP.valor = Zero;
}

// 10
void regraVariacoes(DadosIniciais& d)
{
    ListaDadosIniciais& v = d.variacoes;
    const QString& s = d.situacaoMes.valor;
    // Simples or inactive locks the list at 0. January takes the first branch whatever S is.
    // Example: mes 1, S "0", value "0" becomes "4". Any S other than the codes tested keeps the
    // previous oferta and value.
    if (d.optanteSN.marcada || d.inativa.marcada) {
        fixa(v, Zero);
        return;
    }
    v.habilitada = true;
    if (d.mes == 1 || entre(s, {"1", "2", "3"})) {
        v.oferta = {{}, {Zero, QStringLiteral("3"), QStringLiteral("5")}};
        if (v.valor.trimmed().isEmpty() || entre(v.valor, {"0", "3", "5"}))
            v.valor = QStringLiteral("4");
    } else if (s == QLatin1String("4")) {
        v.oferta = {{QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}, {}};
        if (!v.oferta.oferece(v.valor))
            v.valor = QStringLiteral("4");
    } else if (s == Zero) {
        fixa(v, Zero);
    }
}

// 11
void regraRegimePisCofins(DadosIniciais& d)
{
    // This reads both Q and F, so it runs after regraFormaTributacao.
    if (entre(d.qualificacao.valor, {"03", "07", "08", "11", "12"})
        && entre(d.formaTributacao.valor, {"0", "1", "5"}))
        d.regimePisCofins.habilitada = true;
    else
        fixa(d.regimePisCofins, Zero);
}

} // namespace

// Simples is open from December 2015 through September 2021. Example: 2021/10 fails every test and
// returns false.
bool PermiteSimples(const DadosIniciais& d)
{
    if (d.inativa.marcada)
        return false;
    return (d.ano >= 2016 && d.ano <= 2020) || (d.ano == 2015 && d.mes == 12) || (d.ano == 2021 && d.mes < 10);
}

void Carrega(DadosIniciais& d)
{
    if (d.situacaoMes.valor.trimmed().isEmpty())
        d.situacaoMes.valor = Zero;
    if (d.opcaoMP.valor.trimmed().isEmpty())
        d.opcaoMP.valor = Zero;
    // regraSimples follows regraInativa, because PermiteSimples reads the inactive box that
    // regraInativa may clear.
    regraInativa(d);
    regraSimples(d);
    regraQualificacao(d);
    regraSCP(d);
    regraCPRB(d);
    regraSituacaoMes(d);
    regraOpcaoMP(d);
    regraVariacoes(d);
    regraFormaTributacao(d);
    regraBalancoSuspensao(d);
    regraRegimePisCofins(d);
}

QStringList MudaOptanteSN(DadosIniciais& d, bool marcada)
{
    d.optanteSN.marcada = marcada;
    regraQualificacao(d);
    regraFormaTributacao(d);
    regraSCP(d);
    regraCPRB(d);
    regraSituacaoMes(d);
    regraVariacoes(d);
    // CPRB is cleared only after regraCPRB has re-enabled it, so unchecking Simples leaves CPRB
    // unchecked but editable.
    if (!marcada)
        d.optanteCPRB.marcada = false;
    regraOpcaoMP(d);
    regraBalancoSuspensao(d);
    regraRegimePisCofins(d);
    return marcada ? QStringList{QStringLiteral("000960")} : QStringList{};
}

QStringList MudaInativa(DadosIniciais& d, bool marcada)
{
    d.inativa.marcada = marcada;
    // regraSimples runs first, because checking the inactive box withdraws Simples and every later
    // rule then sees Simples unchecked.
    regraSimples(d);
    regraQualificacao(d);
    regraFormaTributacao(d);
    regraSCP(d);
    regraCPRB(d);
    regraSituacaoMes(d);
    regraVariacoes(d);
    regraOpcaoMP(d);
    regraBalancoSuspensao(d);
    regraRegimePisCofins(d);
    return marcada ? QStringList{QStringLiteral("000970")} : QStringList{};
}

QStringList MudaQualificacao(DadosIniciais& d, const QString& codigo)
{
    d.qualificacao.valor = codigo;
    regraFormaTributacao(d);
    regraSCP(d);
    regraCPRB(d);
    regraSituacaoMes(d);
    regraOpcaoMP(d);
    regraVariacoes(d);
    regraBalancoSuspensao(d);
    regraRegimePisCofins(d);
    return codigo == QLatin1String("12") ? QStringList{QStringLiteral("000865")} : QStringList{};
}

QStringList MudaFormaTributacao(DadosIniciais& d, const QString& codigo)
{
    d.formaTributacao.valor = codigo;
    regraBalancoSuspensao(d);
    regraSituacaoMes(d);
    regraOpcaoMP(d);
    regraVariacoes(d);
    regraRegimePisCofins(d);
    return {};
}

QStringList MudaSituacaoMes(DadosIniciais& d, const QString& codigo)
{
    // Choosing the same code again does nothing and returns no message. Among the rules, only the
    // 2014 option and the variations read S.
    if (codigo == d.situacaoMes.valor)
        return {};
    d.situacaoMes.valor = codigo;
    regraOpcaoMP(d);
    regraVariacoes(d);
    const bool inicioMes = d.diaInicial == QLatin1String("01");
    if (codigo == QLatin1String("1") && inicioMes)
        return {QStringLiteral("000866")};
    if (codigo == QLatin1String("4") && !inicioMes)
        return {QStringLiteral("000868")};
    return {};
}

QStringList MudaOpcaoMP(DadosIniciais& d, const QString& codigo)
{
    if (codigo == d.opcaoMP.valor)
        return {};
    d.opcaoMP.valor = codigo;
    // No rule reads the option; a message is returned only for codes 1 to 3 in months 8 and 12.
    if (!entre(codigo, {"1", "2", "3"}))
        return {};
    if (d.mes == 8)
        return {QStringLiteral("001032")};
    if (d.mes == 12)
        return {QStringLiteral("001031")};
    return {};
}

QStringList MudaVariacoes(DadosIniciais& d, const QString& codigo)
{
    if (codigo == d.variacoes.valor)
        return {};
    d.variacoes.valor = codigo;
    // Up to 2010, choosing a value returns no message.
    if (d.ano <= 2010)
        return {};
    if (codigo == QLatin1String("2"))
        return {QStringLiteral("001029")};
    if (codigo == QLatin1String("3"))
        return {QStringLiteral("001030")};
    return {};
}

QStringList MudaOptanteCPRB(DadosIniciais& d, bool marcada)
{
    d.optanteCPRB.marcada = marcada;
    // A message is returned only when the user checks CPRB while Simples is off.
    return marcada && !d.optanteSN.marcada ? QStringList{QStringLiteral("000961")} : QStringList{};
}

QStringList MudaSCP(DadosIniciais& d, bool marcada)
{
    d.scp.marcada = marcada;
    // A message is returned only when the user checks a box that is enabled.
    return marcada && d.scp.habilitada ? QStringList{QStringLiteral("000940")} : QStringList{};
}

void MudaBalancoSuspensao(DadosIniciais& d, bool marcada)
{
    d.balancoSuspensao.marcada = marcada;
}

void MudaDiaInicial(DadosIniciais& d, const QString& dia)
{
    // The start day changes no box; it feeds the situation rule, and through S the 2014 option and
    // the variations.
    d.diaInicial = dia;
    regraSituacaoMes(d);
    regraOpcaoMP(d);
    regraVariacoes(d);
}

} // namespace RegrasDadosIniciais
