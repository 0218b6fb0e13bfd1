/*
 * Checks the declaration's debts against one another and against the declaration's answers, and
 * reports duplicate and mutually exclusive codes of groups 01 and 05. VerificaCruzamentos loads
 * every debt once into DebitoCruzado values. It builds lists of pointers into them, one of kinds 1
 * and 2 and one of kind 1 alone, and runs each cross rule over those lists with the filter, sort
 * and conflict helpers. Each finding goes through adiciona after the place and folder are set, so
 * findings come out in the order the rules run. The duplicate rules query the database directly
 * and use the folder and sheet that VerificaDuplicidades sets first.
 */
#include "RegrasCruzamentos.h"

#include "CNPJDebito.h"
#include "ExecucaoVerificacao.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>

namespace {

// A debt of the declaration as the cross rules compare it, values trimmed.
struct DebitoCruzado {
    QString tipo;
    QString grupo;
    QString receita;
    QString periodicidade;
    QString mes;
    QString estabelecimento;
    QString incorporacao;
    QString noPA;
    // 0 for an ordinary debt; the rules below take 1 as an SCP debt.
    int debitoSCP = 0;
    qint64 id = 0;

    // The code's first four characters are the root and the next two the variation: for 237203 the
    // root is 2372 and the variation 03.
    QString raiz() const { return receita.left(4); }
    QString variacao() const { return receita.mid(4, 2); }
};

using Debitos = QList<const DebitoCruzado*>;
using Criterio = std::function<bool(const DebitoCruzado&)>;

// Default folder for findings on month debts and on the declaration as a whole.
const QString PastaMes = QStringLiteral("02");

// Every debt of the declaration in storage order, with text fields trimmed. A failed query gives
// an empty list, and then every cross rule finds nothing.
QList<DebitoCruzado> carregaDebitos(ExecucaoVerificacao& e)
{
    QSqlQuery& q = e.consulta(QStringLiteral(
        "SELECT In_Tipo, In_Grupo_Tributo, Co_Receita, In_Periodicidade, In_Mes_Apuracao, "
        "Nu_CNPJ_Estabelecimento, Nu_CNPJ_Incorporacao, No_PA, In_Debito_SCP, Id_Debito FROM DEBITO "
        "WHERE Id_Declaracao = ? ORDER BY Id_Debito"));
    q.bindValue(0, e.idDeclaracao());
    QList<DebitoCruzado> debitos;
    if (!e.executa(q))
        return debitos;
    const auto texto = [&q](int i) { return q.value(i).toString().trimmed(); };
    while (q.next())
        debitos << DebitoCruzado{texto(0), texto(1), texto(2), texto(3), texto(4),
                                 texto(5), texto(6), texto(7), q.value(8).toInt(), q.value(9).toLongLong()};
    return debitos;
}

Debitos filtra(const Debitos& debitos, const Criterio& criterio)
{
    Debitos r;
    std::copy_if(debitos.cbegin(), debitos.cend(), std::back_inserter(r),
                 [&criterio](const DebitoCruzado* d) { return criterio(*d); });
    return r;
}

bool algum(const Debitos& debitos, const Criterio& criterio)
{
    return std::any_of(debitos.cbegin(), debitos.cend(), [&criterio](const DebitoCruzado* d) { return criterio(*d); });
}

// Stable, so debts of equal keys keep the order they were stored in.
template <typename Chave>
Debitos ordena(Debitos debitos, Chave chave)
{
    std::stable_sort(debitos.begin(), debitos.end(),
                     [&chave](const DebitoCruzado* a, const DebitoCruzado* b) { return chave(*a) < chave(*b); });
    return debitos;
}

// Keys return tuples of references for ordena, compared field by field, so porGrupoReceita orders
// by group first and then by code.
auto porReceita(const DebitoCruzado& d)
{
    return std::tie(d.receita);
}

auto porGrupoReceita(const DebitoCruzado& d)
{
    return std::tie(d.grupo, d.receita);
}

auto porGrupoReceitaPeriodicidade(const DebitoCruzado& d)
{
    return std::tie(d.grupo, d.receita, d.periodicidade);
}

// A declaration column read as a flag through QVariant::toBool.
bool marcada(const ExecucaoVerificacao& e, const QString& coluna)
{
    return e.declaracao().value(coluna).toBool();
}

// The pendency on the debt: its group, code and period, with the CNPJ and CEI
// the rule names (none otherwise).
void informa(ExecucaoVerificacao& e, const QString& codigo, const DebitoCruzado& d, const QString& cnpj = {},
             const QString& cei = {}, const QString& pasta = PastaMes)
{
    // Set on every call, so folder 03, passed for a kind-2 SCP debt, does not carry over to the
    // next finding made through informa.
    e.BotaoPendencia = pasta;
    e.lugar = {d.grupo, d.receita, d.noPA, cnpj, cei, {}};
    e.lugar.idDebito = d.id;
    e.adiciona(codigo);
}

// A finding about the declaration as a whole: a place of its own rather than
// the last debt reported.
void informaDeclaracao(ExecucaoVerificacao& e, const QString& codigo)
{
    e.BotaoPendencia = PastaMes;
    e.lugar = {QStringLiteral("00"), {}, {}, {}, {}, {}};
    e.adiciona(codigo);
}

// The incorporation value as CEI when it has 12 characters, else as CNPJ;
// without one, the establishment as CNPJ.
void informaPorIncorporacao(ExecucaoVerificacao& e, const QString& codigo, const DebitoCruzado& d)
{
    if (d.incorporacao.size() == 12)
        informa(e, codigo, d, {}, d.incorporacao);
    else
        informa(e, codigo, d, d.incorporacao.isEmpty() ? d.estabelecimento : d.incorporacao);
}

// Conflict marking over a list in its order: a debt of one side is marked
// when a debt of the other side has the same key.
QList<bool> marcaConflitos(const Debitos& lista, const std::function<QString(const DebitoCruzado&)>& chave,
                           const Criterio& ladoA, const Criterio& ladoB)
{
    // Counts per key of side-A and side-B debts, where a bool adds 1 when the debt is on that
    // side. For example, [A, A, B] of one key gives contaA 2 and contaB 1, so all three are
    // marked; [A, A] alone marks none.
    QHash<QString, int> contaA, contaB;
    for (const DebitoCruzado* d : lista) {
        contaA[chave(*d)] += ladoA(*d);
        contaB[chave(*d)] += ladoB(*d);
    }
    QList<bool> marcas;
    // Marks are parallel to the list, so callers read them by the same position.
    for (const DebitoCruzado* d : lista)
        marcas << ((ladoA(*d) && contaB.value(chave(*d)) > 0) || (ladoB(*d) && contaA.value(chave(*d)) > 0));
    return marcas;
}

Criterio comReceita(const QStringList& receitas)
{
    return [receitas](const DebitoCruzado& d) { return receitas.contains(d.receita); };
}

Criterio comRaiz(const QStringList& raizes)
{
    return [raizes](const DebitoCruzado& d) { return raizes.contains(d.raiz()); };
}

// Debts of one group and of both roots may not stand together.
void conflitoDeRaizes(ExecucaoVerificacao& e, const Debitos& mes, const QString& grupo, const QString& raizA,
                      const QString& raizB, const QString& codigo)
{
    const Criterio raizes = comRaiz({raizA, raizB});
    const Debitos lista =
        ordena(filtra(mes, [&](const DebitoCruzado& d) { return d.grupo == grupo && raizes(d); }), porReceita);
    // The key is constant, so the whole filtered list is one bucket: every root-A debt is marked
    // once any root-B debt exists in the group, and every root-B debt once any root-A debt does.
    const QList<bool> marcas =
        marcaConflitos(lista, [](const DebitoCruzado&) { return QString(); }, comRaiz({raizA}), comRaiz({raizB}));
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (marcas[i])
            informa(e, codigo, *lista[i]);
}

// Ordinary IRPJ and CSLL debts of different periodicities.
void periodicidadesIRPJCSLL(ExecucaoVerificacao& e, const Debitos& mes)
{
    // Codes left out of the comparison, along with SCP debts and variations 04 and 10.
    const QStringList excecoesIRPJ{"023101", "239001", "243001", "245601", "331701", "908601"};
    const QStringList excecoesCSLL{"675801", "677301"};
    const Debitos lista = ordena(filtra(mes,
                                        [&](const DebitoCruzado& d) {
                                            if (d.debitoSCP != 0 || d.variacao() == u"04" || d.variacao() == u"10")
                                                return false;
                                            return (d.grupo == u"01" && !excecoesIRPJ.contains(d.receita)) ||
                                                   (d.grupo == u"05" && !excecoesCSLL.contains(d.receita));
                                        }),
                                 porGrupoReceitaPeriodicidade);
    // A debt conflicts with any other of another group and another
    // periodicity: counted instead of compared pair by pair.
    QHash<QString, int> porGrupo, porPeriodicidade, porAmbos;
    for (const DebitoCruzado* d : lista) {
        ++porGrupo[d->grupo];
        ++porPeriodicidade[d->periodicidade];
        ++porAmbos[d->grupo + u'|' + d->periodicidade];
    }
    // Inclusion-exclusion: the total, minus same group, minus same periodicity, plus both, counts
    // the debts that differ in both. For an IRPJ debt of periodicity T and a CSLL debt of another
    // periodicity, the IRPJ gives 2 − 1 − 1 + 1 = 1, so both are reported; with both of T it gives
    // 2 − 1 − 2 + 1 = 0. Only groups 01 and 05 pass the filter, so another group is always the
    // other one.
    for (const DebitoCruzado* d : lista)
        if (lista.size() - porGrupo.value(d->grupo) - porPeriodicidade.value(d->periodicidade) +
                porAmbos.value(d->grupo + u'|' + d->periodicidade) > 0)
            informa(e, QStringLiteral("001440"), *d);
}

// Monthly and ten-day IPI of the same month.
void mensalDecendialIPI(ExecucaoVerificacao& e, const Debitos& mes)
{
    const Criterio mensal = comReceita({"066801", "067601", "102001", "109701", "511001", "512301"});
    const Criterio decendial = comReceita({"066802", "109702", "102002"});
    const Debitos lista =
        ordena(filtra(mes, [&](const DebitoCruzado& d) { return d.grupo == u"03" && (mensal(d) || decendial(d)); }),
               [](const DebitoCruzado& d) { return std::tie(d.mes, d.receita); });
    // Keyed by month: a month holding both a monthly and a ten-day code marks every such debt of
    // that month.
    const QList<bool> marcas = marcaConflitos(lista, [](const DebitoCruzado& d) { return d.mes; }, mensal, decendial);
    for (qsizetype i = 0; i < lista.size(); ++i) {
        // The establishment is passed only at 6 or 14 characters; any other length leaves the CNPJ
        // empty.
        const QString& cnpj = lista[i]->estabelecimento;
        if (marcas[i])
            informa(e, QStringLiteral("001220"), *lista[i],
                    cnpj.size() == 6 || cnpj.size() == 14 ? cnpj : QString());
    }
}

// SCP debts, of either kind, against the declaration's SCP answer.
void debitosSCP(ExecucaoVerificacao& e, const Debitos& todos)
{
    // Here only debitoSCP 1 counts as SCP, taken from kinds 1 and 2.
    const Debitos scp = filtra(todos, [](const DebitoCruzado& d) { return d.debitoSCP == 1; });
    // A company that answered SCP needs at least one such debt, or it gets a single
    // declaration-wide 001420; its SCP debts are then not reported one by one.
    if (marcada(e, QStringLiteral("In_PJ_SCP"))) {
        if (scp.isEmpty())
            informaDeclaracao(e, QStringLiteral("001420"));
        return;
    }
    // Without the SCP answer every SCP debt is reported. The CNPJ is the establishment when it has
    // 6 characters, else the incorporation, which also fills the CEI; kind-2 debts go to folder
    // 03.
    for (const DebitoCruzado* d : ordena(scp, porGrupoReceitaPeriodicidade))
        informa(e, QStringLiteral("001430"), *d, d->estabelecimento.size() == 6 ? d->estabelecimento : d->incorporacao,
                d->incorporacao, d->tipo == u"2" ? QStringLiteral("03") : PastaMes);
}

// The Simples Nacional and CPRB options against the debts.
void simplesECPRB(ExecucaoVerificacao& e, const Debitos& mes)
{
    const QString mofg = e.campo(QStringLiteral("In_mofg"));
    const auto temCPSS = [&mes](const QStringList& receitas) {
        return algum(mes, [&](const DebitoCruzado& d) { return d.grupo == u"13" && receitas.contains(d.receita); });
    };
    const QStringList cprb{"298501", "298506", "299101"};

    // A Simples Nacional company must declare a group-13 code of cpssSimples, or it gets one
    // 001409. Each debt of a group barred to it gets 001340. The CPRB checks below are then
    // skipped.
    if (marcada(e, QStringLiteral("In_Optante_SN"))) {
        const QStringList cpssSimples{"298501", "298504", "298506"};
        const QStringList raizesIRPJSimples{"3225", "9086", "0507"};
        if (!temCPSS(cpssSimples))
            informaDeclaracao(e, QStringLiteral("001409"));
        // Groups 03, 05, 10 and 12 are barred outright; groups 06, 07, 01 and 13 are barred except
        // for the listed codes or roots; any other group passes.
        const Debitos vedados = filtra(mes, [&](const DebitoCruzado& d) {
            if (d.grupo == u"03" || d.grupo == u"05" || d.grupo == u"10" || d.grupo == u"12")
                return true;
            if (d.grupo == u"06")
                return d.receita != u"543401" && d.receita != u"543410";
            if (d.grupo == u"07")
                return d.receita != u"544201" && d.receita != u"544210";
            if (d.grupo == u"01")
                return !raizesIRPJSimples.contains(d.raiz());
            return d.grupo == u"13" && !cpssSimples.contains(d.receita);
        });
        for (const DebitoCruzado* d : ordena(vedados, porGrupoReceita))
            informaPorIncorporacao(e, QStringLiteral("001340"), *d);
        return;
    }
    // For a company that is not a CPRB optant, each group-13 CPRB code is reported. This is
    // skipped when In_mofg's first four characters are 2014 or 2015, unless the whole value is
    // 201512.
    if (!marcada(e, QStringLiteral("In_PJ_Optante_CPRB"))) {
        const QString ano = mofg.left(4);
        if ((ano == u"2014" || ano == u"2015") && mofg != u"201512")
            return;
        const Debitos cprbDeclarada =
            filtra(mes, [&cprb](const DebitoCruzado& d) { return d.grupo == u"13" && cprb.contains(d.receita); });
        for (const DebitoCruzado* d : ordena(cprbDeclarada, porReceita))
            informa(e, QStringLiteral("001411"), *d, {}, d->incorporacao);
        return;
    }
    // A CPRB optant must declare a group-13 CPRB code. The finding is 001410 when In_mofg's fifth
    // and sixth characters read as 1 (e.g. 201501), otherwise 001412, which also covers a
    // non-numeric value.
    if (!temCPSS(cprb))
        informaDeclaracao(e, mofg.mid(4, 2).toInt() == 1 ? QStringLiteral("001410") : QStringLiteral("001412"));
}

// RET debts of one incorporation and month.
void conflitosRET(ExecucaoVerificacao& e, const Debitos& mes)
{
    const QString declarante = e.campo(QStringLiteral("Nu_CNPJ"));
    const Criterio ret = comRaiz({"4095", "4112", "4138", "4153", "4166", "1068"});
    const Debitos lista =
        ordena(filtra(mes, [&ret](const DebitoCruzado& d) { return d.grupo == u"10" && ret(d); }), porReceita);
    const auto cnpj = [&declarante](const DebitoCruzado& d) { return CNPJCompleto(declarante, d.incorporacao); };
    // Conflicts count only within one full incorporation CNPJ and one month.
    const auto chave = [&cnpj](const DebitoCruzado& d) { return cnpj(d) + u'|' + d.mes; };
    const auto informaRET = [&](const QString& codigo, const DebitoCruzado& d) { informa(e, codigo, d, cnpj(d)); };

    // 409501 against the other RET codes: each conflicting debt that is not 409501 is reported,
    // 106801 as 002757 and the rest as 002756. The 409501 debts themselves are skipped in this
    // pass.
    const QList<bool> com409501 = marcaConflitos(lista, chave, comReceita({"409501"}),
                                                 comReceita({"411201", "413801", "415301", "106801", "416601"}));
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (com409501[i] && lista[i]->receita != u"409501")
            informaRET(lista[i]->receita == u"106801" ? QStringLiteral("002757") : QStringLiteral("002756"),
                       *lista[i]);

    // Unlike the keyed checks, this looks over the whole RET list: the first 106802 is reported
    // once when any listed debt has variation 03, whatever its incorporation or month.
    const auto d106802 = std::find_if(lista.cbegin(), lista.cend(),
                                      [](const DebitoCruzado* d) { return d->receita == u"106802"; });
    if (d106802 != lista.cend() && algum(lista, [](const DebitoCruzado& d) { return d.variacao() == u"03"; }))
        informaRET(QStringLiteral("002758"), **d106802);

    // 106801 against another set, again per key, with the 106801 debts skipped. A 409501 found
    // here gets 002757, so a 409501 and 106801 pair of one key gives 002757 on each side, one from
    // each pass.
    const QList<bool> com106801 = marcaConflitos(lista, chave, comReceita({"106801"}),
                                                 comReceita({"411202", "413802", "415302", "409501", "416602"}));
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (!com106801[i] || lista[i]->receita == u"106801")
            continue;
        informaRET(lista[i]->receita == u"409501" ? QStringLiteral("002757") : QStringLiteral("002755"), *lista[i]);
    }
}

// Keeps the folder and sheet the caller set, and leaves CNPJ and CEI empty in the place.
void informaDuplicidade(ExecucaoVerificacao& e, const QString& codigo, const QString& grupo, const QString& receita,
                        const QString& noPA, qint64 idDebito)
{
    e.lugar = {grupo, receita, noPA, {}, {}, {}};
    e.lugar.idDebito = idDebito;
    e.adiciona(codigo);
}

// The root codes and variations that may not be declared together.
QStringList receitasExclusivas(const QString& grupo, const QString& tipo)
{
    // Kind 1 takes the first list of each pair and any other kind the second; any group other than
    // 01 gets the second pair.
    const bool mes = tipo == u"1";
    if (grupo == u"01")
        return mes ? QStringList{"260501", "260502"} : QStringList{"562501", "562502"};
    return mes ? QStringList{"211001", "211002", "211003", "237201", "237202", "237203"}
               : QStringList{"237201", "237203"};
}

// Debts equal in kind, group, code and period, ordinary ones only: one
// finding for each code duplicated, whatever its periods.
void duplicadosExatos(ExecucaoVerificacao& e, const QString& grupo, const QString& tipo, const QString& codigo)
{
    // Groups of two or more debts equal in kind, group, code, SCP flag and every period field. The
    // lowest No_PA and Id_Debito of each group place the finding, and sorting by code first keeps
    // each code's groups adjacent.
    QSqlQuery& q = e.consulta(QStringLiteral(
        "SELECT Co_Receita, MIN(No_PA), MIN(Id_Debito) FROM DEBITO "
        "WHERE Id_Declaracao = ? AND In_Tipo = ? AND In_Grupo_Tributo = ? AND In_Debito_SCP = 0 "
        "GROUP BY In_Tipo, In_Grupo_Tributo, Co_Receita, In_Debito_SCP, In_Dia_Apuracao, In_Mes_Apuracao, "
        "In_Trimestre_Apuracao, In_Ano_Apuracao HAVING COUNT(*) > 1 "
        "ORDER BY In_Tipo, In_Grupo_Tributo, Co_Receita, In_Debito_SCP, In_Dia_Apuracao, In_Mes_Apuracao, "
        "In_Trimestre_Apuracao, In_Ano_Apuracao"));
    q.bindValue(0, e.idDeclaracao());
    q.bindValue(1, tipo);
    q.bindValue(2, grupo);
    if (!e.executa(q))
        return;
    // Empty at the start, so the first row is always reported, and later rows only when the code
    // changes. For example, 237201 duplicated in two months gives two rows and one finding.
    std::optional<QString> anterior;
    while (q.next()) {
        const QString receita = q.value(0).toString().trimmed();
        if (anterior != receita)
            informaDuplicidade(e, codigo, grupo, receita, q.value(1).toString().trimmed(), q.value(2).toLongLong());
        anterior = receita;
    }
}

// Codes of which only one may be declared: a finding on the first debt and
// at each change of code, or on the first alone.
void combinacoes(ExecucaoVerificacao& e, const QString& grupo, const QString& tipo, const QString& codigo,
                 bool soPrimeiro)
{
    const QStringList exclusivas = receitasExclusivas(grupo, tipo);
    // The IN list gets one ? placeholder per exclusive code, bound after the three fixed values
    // from position 3 on.
    QSqlQuery& q = e.consulta(
        QStringLiteral("SELECT trim(Co_Receita), No_PA, Id_Debito FROM DEBITO "
                       "WHERE Id_Declaracao = ? AND In_Tipo = ? AND In_Grupo_Tributo = ? "
                       "AND trim(Co_Receita) IN (%1) ORDER BY trim(Co_Receita), Id_Debito")
            .arg(QStringList(exclusivas.size(), QStringLiteral("?")).join(u',')));
    q.bindValue(0, e.idDeclaracao());
    q.bindValue(1, tipo);
    q.bindValue(2, grupo);
    for (qsizetype i = 0; i < exclusivas.size(); ++i)
        q.bindValue(int(3 + i), exclusivas[i]);
    struct Encontrado {
        QString receita;
        QString noPA;
        qint64 id;
    };
    QList<Encontrado> encontrados;
    // A failed query leaves the list empty, and nothing is reported.
    if (e.executa(q))
        while (q.next())
            encontrados << Encontrado{q.value(0).toString(), q.value(1).toString().trimmed(), q.value(2).toLongLong()};
    // At least two rows are needed, and they may share a code: two 260501 debts also count.
    if (encontrados.size() < 2)
        return;
    // The first row is always reported; with soPrimeiro false, so is each row that starts a new
    // code. For example, rows 260501, 260501, 260502 give findings on the first and third.
    for (qsizetype i = 0; i < encontrados.size(); ++i)
        if (i == 0 || (!soPrimeiro && encontrados[i].receita != encontrados[i - 1].receita))
            informaDuplicidade(e, codigo, grupo, encontrados[i].receita, encontrados[i].noPA, encontrados[i].id);
}

} // namespace

// Sets folder 02 and sheet 10 first. informa and informaDeclaracao reset the folder, and the sheet
// stays 10 because the duplicate calls here pass kind 1.
void VerificaCruzamentos(ExecucaoVerificacao& e)
{
    e.BotaoPendencia = PastaMes;
    e.FichaPendencia = QStringLiteral("10");
    // The lists below hold pointers into this list, so it must outlive every rule call and stay
    // unchanged while they run.
    const QList<DebitoCruzado> debitos = carregaDebitos(e);
    Debitos todos, mes;
    for (const DebitoCruzado& d : debitos) {
        if (d.tipo == u"1" || d.tipo == u"2")
            todos << &d;
        if (d.tipo == u"1")
            mes << &d;
    }
    const QString qualificacao = e.campo(QStringLiteral("In_Qualificacao"));

    // Group-08 debts of the month are reported unless the qualification is 01.
    if (qualificacao != u"01")
        for (const DebitoCruzado* d : filtra(mes, [](const DebitoCruzado& d) { return d.grupo == u"08"; }))
            informa(e, QStringLiteral("001310"), *d);

    // For qualifications 03, 06, 07 and 08, each group-04 debt with one of the listed codes is
    // reported.
    if (QStringList{"03", "06", "07", "08"}.contains(qualificacao)) {
        const Criterio iof = comReceita({"115002", "115003", "115004", "115005", "292702", "292710", "346702",
                                         "402802", "429002", "522002", "685402", "689502", "789302", "789303",
                                         "789304", "789305"});
        for (const DebitoCruzado* d :
             filtra(mes, [&iof](const DebitoCruzado& d) { return d.grupo == u"04" && iof(d); }))
            informa(e, QStringLiteral("001320"), *d);
    }

    // Group 01 duplicates are checked before the IRPJ Simples check and group 05 after it, so
    // their findings come out in that order.
    VerificaDuplicidades(e, QStringLiteral("01"), QStringLiteral("1"));

    // IRPJ of root 0507 or 3225 without the Simples Nacional answer gives one declaration-wide
    // 001201.
    const Criterio irpjSimples = comRaiz({"0507", "3225"});
    if (!marcada(e, QStringLiteral("In_Optante_SN")) &&
        algum(mes, [&irpjSimples](const DebitoCruzado& d) { return d.grupo == u"01" && irpjSimples(d); }))
        informaDeclaracao(e, QStringLiteral("001201"));

    VerificaDuplicidades(e, QStringLiteral("05"), QStringLiteral("1"));

    conflitoDeRaizes(e, mes, QStringLiteral("06"), QStringLiteral("6230"), QStringLiteral("5979"),
                     QStringLiteral("002730"));
    conflitoDeRaizes(e, mes, QStringLiteral("07"), QStringLiteral("6243"), QStringLiteral("5960"),
                     QStringLiteral("002720"));
    conflitoDeRaizes(e, mes, QStringLiteral("05"), QStringLiteral("6228"), QStringLiteral("5987"),
                     QStringLiteral("002710"));
    periodicidadesIRPJCSLL(e, mes);
    mensalDecendialIPI(e, mes);
    debitosSCP(e, todos);
    simplesECPRB(e, mes);

    // An inactive company gets 001345 on every debt of the month.
    if (marcada(e, QStringLiteral("In_PJ_Inativa")))
        for (const DebitoCruzado* d : mes)
            informaPorIncorporacao(e, QStringLiteral("001345"), *d);

    conflitosRET(e, mes);
}

// Sets the folder and sheet that the duplicate findings use: 02 and 10 for kind 1, otherwise 03
// and 27. Only group 01 of another kind reports just the first exclusive row; every other call
// also reports each change of code.
void VerificaDuplicidades(ExecucaoVerificacao& e, const QString& grupo, const QString& tipo)
{
    const bool mes = tipo == u"1";
    const bool irpj = grupo == u"01";
    e.BotaoPendencia = mes ? PastaMes : QStringLiteral("03");
    e.FichaPendencia = mes ? QStringLiteral("10") : QStringLiteral("27");
    // Group 01 takes 001200 or 001980, and any other group 001210 or 002000, by kind.
    duplicadosExatos(e, grupo, tipo,
                     irpj ? (mes ? QStringLiteral("001200") : QStringLiteral("001980"))
                          : (mes ? QStringLiteral("001210") : QStringLiteral("002000")));
    combinacoes(e, grupo, tipo, mes ? QStringLiteral("001215") : QStringLiteral("001990"), irpj && !mes);
}
