/*
 * Builds the navigation trees of the open declaration and decides whether a sheet may open. Each
 * tree is a flat TabelaNos: a root has no parent and its descendants follow it without a gap, so a
 * Faixa's half-open range is a subtree. MontaPastas and MontaNos give folders and tables in
 * matching order, both driven by ExisteTrimestreAnterior. PreparaAbertura looks a sheet up in a
 * rule table, moves the current debt to the sheet's group and kind, and answers with a block code
 * or summary mode while setting NivelFicha.
 */
#include "Navegacao.h"

#include "EstadoPrograma.h"
#include "Formatacao.h"
#include "GravaLinha.h"

#include <QSqlQuery>

namespace Navegacao {

namespace {

const QString MascaraReceita = QStringLiteral("@@@@-@@");
const QString MascaraCNPJ = QStringLiteral("@@.@@@.@@@/@@@@-@@");
const QString MascaraCEI = QStringLiteral("@@.@@@.@@@@@/@@");

class Construtor {
public:
    explicit Construtor(TabelaNos& nos)
        : m_nos(nos)
    {
    }
    // Appends a node and returns its number.
    QString adiciona(const QString& pai, const QString& texto, const QString& ficha = {}, bool expansivel = false)
    {
        No no;
        // The number is the 1-based position as text, so in a table built here node k sits at
        // index k-1.
        no.numero = QString::number(m_nos.size() + 1);
        no.pai = pai;
        no.texto = texto;
        // Any node with a parent counts as a child, and FilhosDaRaiz uses this flag to find where
        // a root's run ends.
        no.filho = !pai.isEmpty();
        no.expansivel = expansivel;
        no.ficha = ficha;
        no.textoExibido = texto;
        m_nos.append(no);
        return no.numero;
    }

private:
    TabelaNos& m_nos;
};

TabelaNos nosCadastro()
{
    TabelaNos nos;
    Construtor c(nos);
    c.adiciona({}, QStringLiteral("Dados Iniciais"), QStringLiteral("0"));
    c.adiciona({}, QStringLiteral("Dados Cadastrais do Estabelecimento Matriz"), QStringLiteral("1"));
    c.adiciona({}, QStringLiteral("Dados dos Responsáveis pela Pessoa Jurídica"), QStringLiteral("2"));
    return nos;
}

// One root per TabelaGrupos entry, in table order. Group "09" adds sheet 50 and ends with 51
// instead of 11, and group "10" has no Parcelamento. So IRPJ's root at index 0 owns indexes 1 to
// 7, and IRRF's root is index 8.
TabelaNos nosDebitos(const QString& nomeGrupo11)
{
    TabelaNos nos;
    Construtor c(nos);
    for (const GrupoNavegacao& g : TabelaGrupos()) {
        const bool cide = g.codigo == QLatin1String("09");
        const QString raiz = c.adiciona({}, TextoGrupo(g.codigo, nomeGrupo11), g.fichaGrupo, true);
        const QString corrente = c.adiciona(raiz, TextoDebitoCorrente, {}, true);
        c.adiciona(corrente, QStringLiteral("Valor do Débito"), g.fichaValor);
        c.adiciona(corrente, QStringLiteral("Pagamento"), QStringLiteral("10"));
        c.adiciona(corrente, QStringLiteral("Compensações"), QStringLiteral("7"));
        if (cide)
            c.adiciona(corrente, QStringLiteral("Dedução com DARF"), QStringLiteral("50"));
        if (g.codigo != QLatin1String("10"))
            c.adiciona(corrente, QStringLiteral("Parcelamento"), QStringLiteral("8"));
        c.adiciona(corrente, QStringLiteral("Suspensão"), QStringLiteral("9"));
        c.adiciona(corrente, QStringLiteral("Demonstrativo do Saldo a Pagar do Débito"),
                   cide ? QStringLiteral("51") : QStringLiteral("11"));
    }
    return nos;
}

// Each root has 14 nodes, so CSLL's root is index 14. Only the IRPJ root is marked expandable.
TabelaNos nosTrimAnterior()
{
    TabelaNos nos;
    Construtor c(nos);
    struct Raiz {
        QString texto, ficha, fichaQuotas;
        bool expansivel;
    };
    const Raiz raizes[] = {{QStringLiteral("IRPJ"), QStringLiteral("20"), QStringLiteral("52"), true},
                           {QStringLiteral("CSLL"), QStringLiteral("22"), QStringLiteral("53"), false}};
    for (const Raiz& r : raizes) {
        const QString raiz = c.adiciona({}, r.texto, r.ficha, r.expansivel);
        const QString corrente = c.adiciona(raiz, TextoDebitoCorrente, {}, true);
        c.adiciona(corrente, QStringLiteral("Valor do Débito"), QStringLiteral("23"));
        c.adiciona(corrente, QStringLiteral("Pagamento do Trimestre Anterior"), QStringLiteral("34"));
        c.adiciona(corrente, QStringLiteral("Compensações do Trimestre Anterior"), QStringLiteral("31"));
        c.adiciona(corrente, QStringLiteral("Suspensão"), QStringLiteral("33"));
        c.adiciona(corrente, QStringLiteral("Demonstrativo do Saldo a Pagar do Débito em Quotas"),
                   QStringLiteral("35"));
        const QString quotas = c.adiciona(corrente, TextoQuotas, r.fichaQuotas);
        const QString quota = c.adiciona(quotas, TextoQuotaCorrente, {}, true);
        c.adiciona(quota, QStringLiteral("Pagamento da Quota"), QStringLiteral("56"));
        c.adiciona(quota, QStringLiteral("Compensações da Quota"), QStringLiteral("54"));
        c.adiciona(corrente, QStringLiteral("Demonstrativo do Saldo do Débito"), QStringLiteral("36"));
        c.adiciona(corrente, QStringLiteral("Parcelamento"), QStringLiteral("32"));
        c.adiciona(corrente, QStringLiteral("Demonstrativo do Saldo a Pagar do Débito"), QStringLiteral("37"));
    }
    return nos;
}

// The second root exists only with a previous quarter, keeping this tree in step with MontaPastas.
TabelaNos nosResumo(bool comTrimAnterior)
{
    TabelaNos nos;
    Construtor c(nos);
    c.adiciona({}, PastaDebitos, QStringLiteral("26"));
    if (comTrimAnterior)
        c.adiciona({}, PastaTrimAnterior, QStringLiteral("27"));
    return nos;
}

// Changes only the descendants, not the root. A root of -1 changes nothing and gives an empty
// Faixa.
Faixa defineVisibilidade(TabelaNos& nos, int raiz, bool visivel)
{
    if (raiz < 0)
        return {};
    const Faixa faixa = FilhosDaRaiz(nos, raiz);
    for (int i = faixa.primeiro; i < faixa.fim; ++i)
        nos[i].visivel = visivel;
    return faixa;
}

// A group node of "Débitos/Créditos" by its group sheet, which is unique
// whatever name group 11 bears.
int raizDoGrupo(const TabelaNos& nos, const QString& grupo)
{
    // The outer loop only finds the code's fichaGrupo. An unknown code, or a tree without that
    // root, gives -1.
    for (const GrupoNavegacao& g : TabelaGrupos()) {
        if (g.codigo != grupo)
            continue;
        for (int i = 0; i < nos.size(); ++i)
            if (!nos[i].filho && nos[i].ficha == g.fichaGrupo)
                return i;
    }
    return -1;
}

// What a sheet number needs before it opens.
enum class Condicao { Nenhuma, Inativa, SaldoQuotas, ReceitaDeducao, TrimBloqueado };

struct RegraFicha {
    QStringList fichas = {};
    int nivel = 0; // 0 leaves NivelFicha as it is
    Condicao condicao = Condicao::Nenhuma;
    bool grupoDaFicha = false; // group := the sheet's group of TabelaGrupos
    QString grupo = {};        // or this fixed group
    QString tipoDebito = {};
    int modoResumo = 0;
    bool exigeDebito = false; // shows or writes the current debt's rows
    bool exigeQuota = false;  // writes the current quota's rows
};

// PreparaAbertura takes the first row listing the sheet. The group and value rows cover every
// fichaGrupo and fichaValor of TabelaGrupos, but sheets 5 and 44 keep whatever group the current
// debt has.
const QVector<RegraFicha>& regras()
{
    static const QVector<RegraFicha> r = {
        {.fichas = {"0", "1", "2"}},
        {.fichas = {"4", "16", "17", "18", "12", "14", "19", "58", "59", "13", "15", "57", "63"},
         .nivel = 1, .condicao = Condicao::Inativa, .grupoDaFicha = true},
        {.fichas = {"5", "44"}, .nivel = 1, .exigeDebito = true},
        {.fichas = {"40", "41", "42", "45", "46", "47", "49", "60", "61", "62", "64"}, .nivel = 1,
         .grupoDaFicha = true, .exigeDebito = true},
        {.fichas = {"10", "7", "8", "9"}, .nivel = 1, .condicao = Condicao::SaldoQuotas, .exigeDebito = true},
        {.fichas = {"50"}, .nivel = 1, .condicao = Condicao::ReceitaDeducao, .exigeDebito = true},
        {.fichas = {"11", "51"}, .nivel = 1, .exigeDebito = true},
        {.fichas = {"20"}, .nivel = 2, .condicao = Condicao::TrimBloqueado, .grupo = "01", .tipoDebito = "2"},
        {.fichas = {"22"}, .nivel = 2, .condicao = Condicao::TrimBloqueado, .grupo = "05", .tipoDebito = "2"},
        {.fichas = {"23", "34", "31", "33", "32", "35", "36", "37"}, .nivel = 2, .exigeDebito = true},
        {.fichas = {"52"}, .nivel = 3, .grupo = "01", .exigeDebito = true},
        {.fichas = {"53"}, .nivel = 3, .grupo = "05", .exigeDebito = true},
        {.fichas = {"56", "54"}, .nivel = 3, .exigeDebito = true, .exigeQuota = true},
        {.fichas = {"26"}, .nivel = 1, .condicao = Condicao::Inativa, .modoResumo = 1},
        {.fichas = {"27"}, .nivel = 2, .condicao = Condicao::TrimBloqueado, .modoResumo = 2},
    };
    return r;
}

// Matches either the root sheet or the value sheet, so "4" and "5" both give "01". An unknown
// sheet gives an empty code.
QString grupoDaFicha(const QString& ficha)
{
    for (const GrupoNavegacao& g : TabelaGrupos())
        if (g.fichaGrupo == ficha || g.fichaValor == ficha)
            return g.codigo;
    return {};
}

// A debt of another group or kind is never the one a sheet of this group works on.
void mudaGrupoDoDebito(RegistroDebito& debito, QString grupo, QString tipo)
{
    // Otherwise the debt is cleared by LimpaDebito before the new group and kind are written. The
    // checks of PreparaAbertura then see the debt as LimpaDebito left it.
    if (debito.GrupoTributo == grupo && debito.Tipo == tipo)
        return;
    LimpaDebito(debito);
    debito.GrupoTributo = std::move(grupo);
    debito.Tipo = std::move(tipo);
}

} // namespace

const QVector<GrupoNavegacao>& TabelaGrupos()
{
    static const QVector<GrupoNavegacao> t = {
        {QStringLiteral("IRPJ"), QStringLiteral("01"), QStringLiteral("4"), QStringLiteral("5")},
        {QStringLiteral("IRRF"), QStringLiteral("02"), QStringLiteral("12"), QStringLiteral("40")},
        {QStringLiteral("IPI"), QStringLiteral("03"), QStringLiteral("13"), QStringLiteral("41")},
        {QStringLiteral("IOF"), QStringLiteral("04"), QStringLiteral("14"), QStringLiteral("42")},
        {QStringLiteral("CSLL"), QStringLiteral("05"), QStringLiteral("16"), QStringLiteral("44")},
        {QStringLiteral("PIS/PASEP"), QStringLiteral("06"), QStringLiteral("17"), QStringLiteral("45")},
        {QStringLiteral("COFINS"), QStringLiteral("07"), QStringLiteral("18"), QStringLiteral("46")},
        {QStringLiteral("CPMF"), QStringLiteral("08"), QStringLiteral("19"), QStringLiteral("47")},
        {QStringLiteral("CIDE"), QStringLiteral("09"), QStringLiteral("15"), QStringLiteral("49")},
        {QStringLiteral("RET/Pagamento Unificado de Tributos"), QStringLiteral("10"), QStringLiteral("57"),
         QStringLiteral("60")},
        {QString(), QStringLiteral("11"), QStringLiteral("58"), QStringLiteral("61")},
        {QStringLiteral("COSIRF"), QStringLiteral("12"), QStringLiteral("59"), QStringLiteral("62")},
        {QStringLiteral("Contribuições Previdenciárias"), QStringLiteral("13"), QStringLiteral("63"),
         QStringLiteral("64")},
    };
    return t;
}

// True when SituacaoEspecial is not "0", or when Mofg's last two characters are 03, 06, 09 or 12.
// For example, a Mofg ending "05" with situation "0" gives false.
bool ExisteTrimestreAnterior(const RegistroDeclaracao& declaracao)
{
    static const QStringList mesesTrimestre = {"03", "06", "09", "12"};
    return declaracao.SituacaoEspecial != QLatin1String("0") || mesesTrimestre.contains(declaracao.Mofg.right(2));
}

// For an OptanteSN declaration, any Mofg not ending in "03" blocks the previous quarter.
bool TrimAnteriorBloqueado(const RegistroDeclaracao& declaracao)
{
    return declaracao.OptanteSN && declaracao.Mofg.right(2) != QLatin1String("03");
}

// The order is Cadastro, Débitos, the previous quarter when it exists, then Resumo. MontaNos
// builds its tables in this same order from the same test.
QStringList MontaPastas(const RegistroDeclaracao& declaracao)
{
    QStringList pastas{PastaCadastro, PastaDebitos};
    if (ExisteTrimestreAnterior(declaracao))
        pastas << PastaTrimAnterior;
    pastas << PastaResumo;
    return pastas;
}

QVector<TabelaNos> MontaNos(const RegistroDeclaracao& declaracao, const QString& nomeGrupo11)
{
    const bool comTrimAnterior = ExisteTrimestreAnterior(declaracao);
    QVector<TabelaNos> tabelas{nosCadastro(), nosDebitos(nomeGrupo11)};
    if (comTrimAnterior)
        tabelas << nosTrimAnterior();
    tabelas << nosResumo(comTrimAnterior);
    return tabelas;
}

QString TextoGrupo(const QString& codigo, const QString& nomeGrupo11)
{
    for (const GrupoNavegacao& g : TabelaGrupos())
        if (g.codigo == codigo)
            return g.texto.isEmpty() ? nomeGrupo11 : g.texto;
    return {};
}

// Reverses TextoGrupo without regard to case, with group 11 matched through nomeGrupo11. A text of
// no group gives an empty code.
QString CodigoGrupo(const QString& texto, const QString& nomeGrupo11)
{
    for (const GrupoNavegacao& g : TabelaGrupos())
        if (TextoGrupo(g.codigo, nomeGrupo11).compare(texto, Qt::CaseInsensitive) == 0)
            return g.codigo;
    return {};
}

// Only IRPJ and CSLL have previous-quarter trees. Any other code gives an empty text, and
// AtualizaNosTrimAnterior then does nothing.
QString TextoGrupoTrimAnterior(const QString& codigo)
{
    if (codigo == QLatin1String("01"))
        return QStringLiteral("IRPJ");
    if (codigo == QLatin1String("05"))
        return QStringLiteral("CSLL");
    return {};
}

QString CodigoGrupoTrimAnterior(const QString& texto)
{
    if (texto.compare(QLatin1String("IRPJ"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("01");
    if (texto.compare(QLatin1String("CSLL"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("05");
    return {};
}

int IndiceNo(const TabelaNos& nos, const QString& numero)
{
    for (int i = 0; i < nos.size(); ++i)
        if (nos[i].numero == numero)
            return i;
    return -1;
}

int IndiceRaiz(const TabelaNos& nos, const QString& texto)
{
    for (int i = 0; i < nos.size(); ++i)
        if (!nos[i].filho && nos[i].texto.compare(texto, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Climbs the pai links until it reaches a node that is not a child. An unknown number, or a parent
// number missing from the table, gives an empty text.
QString TextoRaiz(const TabelaNos& nos, const QString& numero)
{
    int i = IndiceNo(nos, numero);
    while (i >= 0 && nos[i].filho)
        i = IndiceNo(nos, nos[i].pai);
    return i < 0 ? QString() : nos[i].texto;
}

// Gives the half-open range of child nodes right after the root. For example, IRPJ in the debts
// tree, raiz 0, gives {1, 8}. A root followed directly by another root gives an empty range.
Faixa FilhosDaRaiz(const TabelaNos& nos, int raiz)
{
    int fim = raiz + 1;
    while (fim < nos.size() && nos[fim].filho)
        ++fim;
    return {raiz + 1, fim};
}

int IndiceNaFaixa(const TabelaNos& nos, Faixa faixa, const QString& texto)
{
    for (int i = faixa.primeiro; i < faixa.fim; ++i)
        if (nos[i].texto.compare(texto, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Faixa AtualizaNosGrupo(TabelaNos& nos, const QString& grupo, const EstadoPrograma& estado)
{
    // Codes outside 1 to 13 change nothing, and so does text that toInt reads as 0. For example,
    // "07" reads QtdDebitosGrupo[7].
    const int n = grupo.toInt();
    if (n < 1 || n > 13)
        return {};
    return defineVisibilidade(nos, raizDoGrupo(nos, grupo), estado.QtdDebitosGrupo[n] > 0);
}

Faixa AtualizaNosTrimAnterior(TabelaNos& nos, const QString& grupo, const EstadoPrograma& estado)
{
    const QString texto = TextoGrupoTrimAnterior(grupo);
    if (texto.isEmpty())
        return {};
    const int i = grupo == QLatin1String("01") ? 0 : 1;
    return defineVisibilidade(nos, IndiceRaiz(nos, texto), estado.QtdDebitosTrimAnterior[i] > 0);
}

// Shows or hides the current-quota node and its direct children. The quotas node above them is
// left as it was.
Faixa AtualizaNosQuotas(TabelaNos& nos, const QString& nomeGrupo, bool temQuotas)
{
    const int raiz = IndiceRaiz(nos, nomeGrupo);
    if (raiz < 0)
        return {};
    const int quota = IndiceNaFaixa(nos, FilhosDaRaiz(nos, raiz), TextoQuotaCorrente);
    if (quota < 0)
        return {};
    // Unlike defineVisibilidade, the range includes the quota node itself. In the IRPJ
    // previous-quarter tree the quota node is index 8 (number "9"), indexes 9 and 10 name it as
    // parent, and index 11 does not, so the range is {8, 11}.
    Faixa faixa{quota, quota + 1};
    while (faixa.fim < nos.size() && nos[faixa.fim].pai == nos[quota].numero)
        ++faixa.fim;
    for (int i = faixa.primeiro; i < faixa.fim; ++i)
        nos[i].visivel = temQuotas;
    return faixa;
}

// Groups 03 and 09 use the trimmed establishment field with the six-slot mask. Group 10 uses the
// incorporation field: the six-slot mask when it has exactly 6 characters, the CNPJ mask
// otherwise. Group 13 uses the CEI mask. Any other group, or an empty field, gives no number.
QString NumeroIdentificacao(const RegistroDebito& debito)
{
    const QString& grupo = debito.GrupoTributo;
    const QString incorporacao = debito.CNPJIncorporacaoAparado;
    QString numero;
    const QString estabelecimento = debito.CNPJEstabelecimento.trimmed();
    if ((grupo == QLatin1String("03") || grupo == QLatin1String("09")) && !estabelecimento.isEmpty())
        numero = Formatacao::AplicaMascara(estabelecimento, MascaraReceita);
    else if (grupo == QLatin1String("10") && incorporacao.size() == 6)
        numero = Formatacao::AplicaMascara(incorporacao, MascaraReceita);
    else if (grupo == QLatin1String("10") && !incorporacao.isEmpty())
        numero = Formatacao::AplicaMascara(incorporacao, MascaraCNPJ);
    else if (grupo == QLatin1String("13") && !incorporacao.isEmpty())
        numero = Formatacao::AplicaMascara(incorporacao, MascaraCEI);
    return numero;
}

QString IdentificacaoDebito(const RegistroDebito& debito)
{
    const QString numero = NumeroIdentificacao(debito);
    // The separator is added only with a number, so a debt without one gets no trailing " / ".
    return numero.isEmpty() ? QString() : QStringLiteral(" / ") + numero;
}

QString RotuloDebito(const RegistroDebito& debito, bool trimAnterior)
{
    // Dashes are removed first, so the code comes out with the mask's single dash whether or not
    // it was stored with one.
    const QString receita =
        Formatacao::AplicaMascara(Formatacao::RetiraCaractere(debito.CoReceita, QStringLiteral("-")), MascaraReceita);
    const QString rotulo = debito.NoPA + QStringLiteral(" / ") + receita;
    return trimAnterior ? rotulo : rotulo + IdentificacaoDebito(debito);
}

QString RotuloQuota(const QString& nuQuota)
{
    return nuQuota + QStringLiteral("ª Quota");
}

// Besides its answer, this changes the state: it sets the current debt's group and kind, and
// NivelFicha.
Abertura PreparaAbertura(const QString& ficha, EstadoPrograma& estado)
{
    const RegistroDeclaracao& declaracao = estado.DeclaracaoAtual;
    for (const RegraFicha& regra : regras()) {
        if (!regra.fichas.contains(ficha))
            continue;
        // The summary sheets set their level only when they open.
        const bool resumo = regra.modoResumo != 0;
        // The group comes from the sheet or the rule's fixed group; when both are empty the
        // current debt's group is kept. The kind falls back the same way, so sheets 0 to 2 never
        // clear the debt.
        const QString grupo = regra.grupoDaFicha ? grupoDaFicha(ficha) : regra.grupo;
        mudaGrupoDoDebito(estado.DebitoAtual, grupo.isEmpty() ? estado.DebitoAtual.GrupoTributo : grupo,
                          regra.tipoDebito.isEmpty() ? estado.DebitoAtual.Tipo : regra.tipoDebito);
        Abertura a;
        // Block codes are 3 when PJInativa, 1 when the debt has SaldoQuotas, 4 for a CoReceita
        // outside the two accepted, and 2 for a blocked previous quarter.
        switch (regra.condicao) {
        case Condicao::Nenhuma:
            break;
        case Condicao::Inativa:
            if (declaracao.PJInativa) {
                a.bloqueio = 3;
                // Only the non-summary sheets ask for atualizaGrupo and excluiTrimAnterior. The
                // summary sheets 26 and 27 just stay closed.
                a.atualizaGrupo = !resumo;
            }
            break;
        case Condicao::SaldoQuotas:
            if (estado.DebitoAtual.SaldoQuotas)
                a.bloqueio = 1;
            break;
        case Condicao::ReceitaDeducao:
            if (estado.DebitoAtual.CoReceita != QLatin1String("874101")
                && estado.DebitoAtual.CoReceita != QLatin1String("933101"))
                a.bloqueio = 4;
            break;
        case Condicao::TrimBloqueado:
            if (TrimAnteriorBloqueado(declaracao)) {
                a.bloqueio = 2;
                a.excluiTrimAnterior = !resumo;
            }
            break;
        }
        // The debt and quota checks come last and replace any earlier code. For example, sheet 50
        // on a debt with IdDebito 0 ends with BloqueioSemDebito, not 4. A quota counts only when
        // it belongs to the current debt.
        if (regra.exigeDebito && estado.DebitoAtual.IdDebito == 0)
            a.bloqueio = BloqueioSemDebito;
        else if (regra.exigeQuota
                 && (estado.QuotaAtual.IdQuota == 0 || estado.QuotaAtual.IdDebito != estado.DebitoAtual.IdDebito))
            a.bloqueio = BloqueioSemQuota;
        a.abre = a.bloqueio == 0;
        if (a.abre)
            a.modoResumo = regra.modoResumo;

        // A summary sheet that stays closed leaves NivelFicha alone. Under a blocked previous
        // quarter, sheet 27 keeps the old level while sheet 20 still sets level 2.
        if (regra.nivel > 0 && (a.abre || !resumo))
            estado.tela.NivelFicha = regra.nivel;
        return a;
    }
    // A sheet that no rule lists gets a default Abertura and changes no state.
    return {};
}

// Deletes every DEBITO row of the declaration with In_Tipo "2", the kind that sheets 20 and 22
// give the current debt. The error is copied out only when erro is given.
bool ExcluiDebitosTrimAnterior(const QSqlDatabase& banco, qint64 idDeclaracao, QSqlError* erro)
{
    const QSqlError e = ExcluiLinha(banco, QStringLiteral("DEBITO"),
                                    {{QStringLiteral("Id_Declaracao"), idDeclaracao}, {QStringLiteral("In_Tipo"), "2"}});
    if (e.isValid() && erro)
        *erro = e;
    return !e.isValid();
}

void PosicaoNavegacao::PosicionaDadosCadastrais()
{
    pasta = 0;
    textoNo = QStringLiteral("Dados Cadastrais");
    textoPai.clear();
    posicaoArvore = 0;
}

void PosicaoNavegacao::Esquece()
{
    pasta = 0;
    textoNo.clear();
    textoPai.clear();
    grupo.clear();
}

void PosicaoNavegacao::Lembra(int pastaVisivel, const QString& no, const QString& noPai, const QString& grupoAtual)
{
    pasta = pastaVisivel;
    // The node is stored upper-cased and the parent as given. voltaDadosCadastrais compares
    // without regard to case, so the stored form still matches.
    textoNo = no.toUpper();
    textoPai = noPai;
    grupo = grupoAtual;
}

bool PosicaoNavegacao::voltaDadosCadastrais() const
{
    return textoNo.compare(QLatin1String("Dados Cadastrais"), Qt::CaseInsensitive) == 0;
}

} // namespace Navegacao
