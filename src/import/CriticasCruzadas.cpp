#include "CriticasCruzadas.h"

#include "CNPJDebito.h"
#include "CriticasCredito.h"
#include "ErrosImportacao.h"
#include "ReceitasImportacao.h"
#include "SomaMoeda.h"
#include "Validacao.h"

#include <QStringList>
#include <algorithm>

using namespace Validacao;

namespace {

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
    const qsizetype n = std::min<qsizetype>(coluna.size(), nome.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t a = coluna[i].unicode();
        const char16_t b = Unidade(nome[i]);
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

    int indice(const QString& coluna) const
    {
        // The rules mostly spell names as declared.
        if (linha.indice) {
            const auto i = linha.indice->constFind(coluna);
            if (i != linha.indice->constEnd())
                return *i;
        }
        for (qsizetype i = 0; i < linha.colunas->size(); ++i) {
            const QString& nome = (*linha.colunas)[i].nome;
            if (nome.size() == coluna.size() && MesmoNome(nome, QStringView(coluna)))
                return int(i);
        }
        return -1;
    }
    QVariant bruto(const QString& coluna) const
    {
        const int i = indice(coluna);
        return i < 0 ? QVariant() : linha.valores[i];
    }
    QString texto(const QString& coluna) const { return bruto(coluna).toString().trimmed(); }
    Moeda valor(const QString& coluna) const { return Moeda::deColuna(bruto(coluna)); }
    bool logico(const QString& coluna) const
    {
        const QString t = texto(coluna);
        return !t.isEmpty() && t != QLatin1String("0");
    }

    const RegistroDebito& debito() const { return imp.estado.DebitoAtual; }
    const RegistroDeclaracao& declaracao() const { return imp.estado.DeclaracaoAtual; }
    QString raiz() const { return declaracao().CNPJ.left(8); }
};

// The codes of the column's failed rules, separated by blanks; empty when
// the column passes.
using Regra = QString (*)(const Cruzada&, const QString& coluna);

// Column names are UTF-8 ("In_Balanço_Redução").
template <qsizetype N>
bool Coluna(const QString& coluna, const char (&nome)[N])
{
    return MesmoNome(coluna, QUtf8StringView(nome, N - 1));
}

QString CNPJDoDarf(const Cruzada& c)
{
    const QString cnpj = c.texto(QStringLiteral("Nu_CNPJ_DARF"));
    const RegistroDebito& d = c.debito();
    const QString& grupo = d.GrupoTributo;
    if (Em(grupo, {"03", "09"})) {
        QStringList falhas;
        if (cnpj.left(8) != c.raiz())
            falhas << QStringLiteral("900625");
        if (cnpj.right(6) != d.CNPJEstabelecimento.trimmed().right(6))
            falhas << QStringLiteral("900610");
        return falhas.join(u' ');
    }
    if (grupo == QLatin1String("10") && (d.DebitoSCP == 1 || d.DebitoSCP == 2))
        return cnpj == CNPJCompleto(c.declaracao().CNPJ, d.CNPJIncorporacao) ? Ok : QStringLiteral("900615");
    return cnpj.left(8) == c.raiz() ? Ok : QStringLiteral("900625");
}

// Principal, fine and interest not all 0.
bool DarfComValor(const Cruzada& c)
{
    return !c.valor(QStringLiteral("Va_Principal")).ehZero() || !c.valor(QStringLiteral("Va_Multa")).ehZero()
        || !c.valor(QStringLiteral("Va_Juros")).ehZero();
}

QString Pagamento(const Cruzada& c, const QString& coluna)
{
    const bool quota = c.ficha == QLatin1String("31");
    if (Coluna(coluna, "Nu_CNPJ_DARF"))
        return CNPJDoDarf(c);
    if (Coluna(coluna, "Co_Receita")) {
        const QString codigo = c.texto(coluna);
        if (!ReceitaDoGrupo(c.imp.estado, codigo, c.debito().GrupoTributo))
            return quota ? QStringLiteral("900940") : QStringLiteral("900630");
        return c.debito().GrupoTributo == QLatin1String("09") && codigo.startsWith(QLatin1String("9438"))
                   ? QStringLiteral("900631") : Ok;
    }
    if (Coluna(coluna, "Da_Vencimento"))
        return ValidaData(c.texto(coluna)) ? Ok : QStringLiteral("900651");
    if (Coluna(coluna, "Nu_Referencia")) {
        if (c.texto(QStringLiteral("Co_Receita")) != QLatin1String("4028"))
            return Ok;
        const QString ref = c.texto(coluna);
        return !ref.isEmpty() && !SoZeros(ref) && TipoConteudo(ref) == 1 && ConfereDVModulo11(ref, 5, 9)
                   ? Ok : QStringLiteral("900650");
    }
    if (Coluna(coluna, "Va_Juros"))
        return DarfComValor(c) ? Ok : QStringLiteral("900660");
    if (Coluna(coluna, "Va_Pago_Debito")) {
        const SomaMoeda total = Soma({c.valor(QStringLiteral("Va_Principal")), c.valor(QStringLiteral("Va_Multa")),
                                      c.valor(QStringLiteral("Va_Juros"))});
        return SomaMoeda(c.valor(coluna)) > total ? (quota ? QStringLiteral("900820") : QStringLiteral("900670")) : Ok;
    }
    return Ok;
}

QString Deducao(const Cruzada& c, const QString& coluna)
{
    const QString& receitaDebito = c.debito().CoReceita;
    if (Coluna(coluna, "Da_Periodo_Apuracao"))
        return ValidaData(c.texto(coluna)) ? Ok : QStringLiteral("900870");
    if (Coluna(coluna, "Nu_CNPJ_DARF"))
        return receitaDebito == QLatin1String("874101") && c.texto(coluna).left(8) != c.raiz()
                   ? QStringLiteral("901080") : Ok;
    if (Coluna(coluna, "Co_Receita")) {
        const QString codigo = c.texto(coluna);
        if (receitaDebito == QLatin1String("933101") && codigo != QLatin1String("9438"))
            return QStringLiteral("901090");
        if (receitaDebito == QLatin1String("874101") && codigo != QLatin1String("8741"))
            return QStringLiteral("901095");
        return Ok;
    }
    if (Coluna(coluna, "Va_Juros"))
        return DarfComValor(c) ? Ok : QStringLiteral("900660");
    if (Coluna(coluna, "Va_Deducao_Debito"))
        return c.valor(coluna) > c.valor(QStringLiteral("Va_Principal")) ? QStringLiteral("900880") : Ok;
    return Ok;
}

bool ProcessoValido(const Cruzada& c, const QString& processo)
{
    return TipoConteudo(processo) == 1 && ValidaNumeroProcesso(processo, c.declaracao().CNPJ) == 0;
}

QString Parcelamento(const Cruzada& c, const QString& coluna)
{
    if (!Coluna(coluna, "Nu_Processo"))
        return Ok;
    const QString processo = c.texto(coluna);
    const QString tipo = c.texto(QStringLiteral("In_Tipo_processo"));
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

QString Compensacao(const Cruzada& c, const QString& coluna)
{
    const QString tipo = c.texto(QStringLiteral("In_Tipo_processo"));
    if (Coluna(coluna, "In_Tipo_processo"))
        return Em(tipo, {"1", "3", "4"}) ? Ok : QStringLiteral("900705");
    if (!Coluna(coluna, "Nu_Processo"))
        return Ok;
    const QString processo = c.texto(coluna);
    if (processo.isEmpty())
        return QStringLiteral("900710");
    if (tipo == QLatin1String("1")) {
        if (processo.size() != 17 && processo.size() != 21)
            return QStringLiteral("900752");
        return ProcessoValido(c, processo) ? Ok : QStringLiteral("900750");
    }
    if (Em(tipo, {"3", "4"})) {
        if (processo.size() != 24)
            return QStringLiteral("901130");
        if (TipoConteudo(processo) != 1 || !ValidaNumeroDComp(processo))
            return QStringLiteral("901100");
        if (processo[16] == u'2')
            return QStringLiteral("901110");
        // As the sheets and the pendencies ask, and the message says: the
        // 18th digit must be 3 or 7.
        if (processo[16] == u'1' && processo[17] != u'3' && processo[17] != u'7')
            return QStringLiteral("901120");
    }
    return Ok;
}

QString ProcessoSuspensao(const QString& processo)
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
    return QStringLiteral("25679").contains(processo[13]) ? QStringLiteral("900473") : Ok;
}

QString DepositoSuspensao(const Cruzada& c, const QString& codigo, const QString& motivo)
{
    if (codigo.isEmpty() || codigo == QLatin1String("0000"))
        return QStringLiteral("900020");
    const RegistroDebito& d = c.debito();
    QStringList falhas;
    if (!ReceitaDepositoPertenceGrupo(c.imp.banco, codigo, d.GrupoTributo, true))
        falhas << QStringLiteral("900760");
    const QStringList permitidos = CodigosDepositoGrupo(d.GrupoTributo, d.CoReceita);
    if (Em(motivo, {"01", "02", "03", "04", "08", "09", "10", "11", "12"}) && !permitidos.isEmpty()
        && !permitidos.contains(codigo))
        falhas << QStringLiteral("900765");
    return falhas.join(u' ');
}

QString Suspensao(const Cruzada& c, const QString& coluna)
{
    const QString motivo = c.texto(QStringLiteral("In_Motivo_Suspensao"));
    const bool deposito = c.logico(QStringLiteral("In_Tipo_Suspensao"));
    const bool motivo07 = motivo == QLatin1String("07");
    const QString t = c.texto(coluna);
    if (Coluna(coluna, "In_Tipo_Suspensao")) {
        if (motivo == QLatin1String("02") && !deposito)
            return QStringLiteral("901030");
        return motivo07 && deposito ? QStringLiteral("900805") : Ok;
    }
    if (Coluna(coluna, "Nu_Processo"))
        return motivo07 ? (t.isEmpty() ? Ok : QStringLiteral("900825")) : ProcessoSuspensao(t);
    if (Coluna(coluna, "Nu_Vara") || Coluna(coluna, "No_Municipio") || Coluna(coluna, "Co_UF")) {
        if (motivo07)
            return t.isEmpty() ? Ok : QStringLiteral("900825");
        return t.isEmpty() ? QStringLiteral("900746") : Ok;
    }
    if (Coluna(coluna, "Co_Identificacao_Deposito")) {
        if (!deposito)
            return t.isEmpty() ? Ok : QStringLiteral("900775");
        if (t.isEmpty())
            return QStringLiteral("900020");
        if (!ValidaIdentificacaoDeposito(t))
            return QStringLiteral("900714");
        const QString bruto = c.bruto(coluna).toString();
        return bruto.right(4).trimmed().isEmpty() && t.size() <= 16 ? Ok : QStringLiteral("900715");
    }
    if (Coluna(coluna, "Da_Periodo_Apuracao") || Coluna(coluna, "Nu_CNPJ") || Coluna(coluna, "Da_Vencimento")) {
        if (!deposito)
            return t.isEmpty() ? Ok : QStringLiteral("900775");
        return t.isEmpty() ? QStringLiteral("900020") : Ok;
    }
    if (Coluna(coluna, "Co_Receita")) {
        if (!deposito)
            return t.isEmpty() || t == QLatin1String("0000") ? Ok : QStringLiteral("900775");
        return DepositoSuspensao(c, t, motivo);
    }
    if (Coluna(coluna, "Va_Principal") || Coluna(coluna, "Va_Multa") || Coluna(coluna, "Va_Juros")) {
        if (!deposito)
            return c.valor(coluna).ehZero() ? Ok : QStringLiteral("900775");
        return Coluna(coluna, "Va_Juros") && !DarfComValor(c) ? QStringLiteral("900660") : Ok;
    }
    return Ok;
}

// In_Debito_SCP as TRIBUTO gives it for a known code.
QString DebitoSCP(const Cruzada& c, const QString& coluna)
{
    const QString scp = ObtemDebitoSCP(c.imp.estado, c.texto(QStringLiteral("Co_Receita")));
    return scp.isEmpty() || scp == c.texto(coluna) ? Ok : QStringLiteral("900535");
}

QString DebitoMes(const Cruzada& c, const QString& coluna)
{
    if (Coluna(coluna, "In_Debito_SCP"))
        return DebitoSCP(c, coluna);
    const bool balanco = Coluna(coluna, "In_Balanço_Redução");
    // Only the two marks, when set, ask for the debt's group and code.
    if ((!balanco && !Coluna(coluna, "In_saldo_quotas")) || !c.logico(coluna))
        return Ok;
    const QString grupo = c.texto(QStringLiteral("In_Grupo_Tributo"));
    const QString codigo = c.texto(QStringLiteral("Co_Receita"));
    const bool irpjOuCsll = Em(grupo, {"01", "05"});
    if (balanco) {
        const bool permitido = !c.declaracao().BalancoSuspensao && irpjOuCsll
            && c.texto(QStringLiteral("In_Periodicidade")) == QLatin1String("M")
            && !Em(codigo.left(4), {"3317", "9086", "0231", "0507", "3225"});
        return permitido ? Ok : QStringLiteral("900500");
    }
    const QString situacao = c.declaracao().SituacaoEspecial.trimmed();
    if (situacao == QLatin1String("1"))
        return QStringLiteral("900530");
    if (situacao != QLatin1String("0"))
        return Ok;
    const bool permitido = c.texto(QStringLiteral("In_Periodicidade")) == QLatin1String("T") && irpjOuCsll
        && codigo.mid(4, 2) != QLatin1String("10")
        && !(grupo == QLatin1String("01") && Em(codigo, {"208902", "208909", "562502", "562509"}));
    return permitido ? Ok : QStringLiteral("900520");
}

QString DebitoTrimAnterior(const Cruzada& c, const QString& coluna)
{
    if (Coluna(coluna, "Nu_Qtd_Quotas")) {
        const Moeda valor = c.valor(QStringLiteral("Va_Debito"));
        const QString quotas = c.texto(coluna);
        if (valor >= Moeda::deCentavos(300000))
            return Em(quotas, {"2", "3"}) ? Ok : QStringLiteral("901175");
        if (valor >= Moeda::deCentavos(200000))
            return quotas == QLatin1String("2") ? Ok : QStringLiteral("901170");
        return Ok;
    }
    if (Coluna(coluna, "In_Debito_SCP"))
        return DebitoSCP(c, coluna);
    return Ok;
}

Regra RegraDaFicha(const QString& ficha)
{
    if (Em(ficha, {"11", "21", "31"}))
        return Pagamento;
    if (ficha == QLatin1String("16"))
        return Deducao;
    if (Em(ficha, {"15", "25"}))
        return Parcelamento;
    if (Em(ficha, {"12", "22", "32"}))
        return Compensacao;
    if (Em(ficha, {"14", "24"}))
        return Suspensao;
    if (ficha == QLatin1String("10"))
        return DebitoMes;
    if (ficha == QLatin1String("20"))
        return DebitoTrimAnterior;
    return nullptr;
}

} // namespace

bool Criticas_Cruzadas(Importacao& imp, const FichaLayout& ficha, LinhaDestino& linha)
{
    const Regra regra = RegraDaFicha(ficha.Nu_Ficha);
    if (!regra || !linha.colunas)
        return true;
    const Cruzada c{imp, ficha.Nu_Ficha, linha};
    qsizetype campo = 0;
    while (campo < ficha.linhas.size() && ficha.linhas[campo].Nu_Ordem_Layout != ficha.Nu_Pri_Cpo_Layout)
        ++campo;
    bool ok = true;
    for (int k = ficha.Nu_Pri_Cpo_Tabela; k <= ficha.Nu_Ult_Cpo_Tabela && k < linha.colunas->size()
                                          && campo < ficha.linhas.size();
         ++k, ++campo) {
        const QString falhas = regra(c, (*linha.colunas)[k].nome);
        if (falhas.isEmpty())
            continue;
        const QStringList codigos = falhas.split(u' ', Qt::SkipEmptyParts);
        for (const QString& codigo : codigos)
            GravaErroImportacao(imp, imp.estado.NumeroSequencia, QLatin1Char('R') + ficha.Nu_Ficha,
                                QString::number(ficha.linhas[campo].Nu_Ordem_Layout), codigo);
        ok = ok && codigos.isEmpty();
    }
    const int deposito = Em(ficha.Nu_Ficha, {"14", "24"}) ? c.indice(QStringLiteral("Co_Identificacao_Deposito")) : -1;
    if (deposito >= 0)
        linha.valores[deposito] = linha.valores[deposito].toString().trimmed();
    return ok;
}
