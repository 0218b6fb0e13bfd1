/*
 * Checks and stores a month debt (In_Tipo '1') typed on the debt sheet. VerificaDebito runs its
 * checks in a fixed order and stops at the first failure: CNPJ or CEI, code, year and quarter
 * rules, incorporation, period fields, duplicates, incompatible codes, then rules tied to
 * particular codes and weeks. A failure comes back as an Aviso naming the field to focus; a debt
 * that passes may still carry notices. ColunasDebito maps the same entry and its period to
 * DEBITO's columns. InsereDebitoComParcelamento inserts that row and, for every group except 10, a
 * blank PARCELAMENTO_FORMALIZADO row. It opens its own transaction only with
 * GuardaDebito::Propria.
 */
#include "GravacaoDebito.h"

#include "CNPJDebito.h"
#include "DebitosDaDeclaracao.h"
#include "GravaLinha.h"
#include "LoteComandos.h"
#include "MotivosGravacao.h"
#include "PeriodoDebito.h"
#include "ReceitasIncompativeis.h"
#include "Transacao.h"
#include "Validacao.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// The code raised by verificaPeriodo and VerificaDebito for every empty required field.
const QString Falta = QStringLiteral("001230");

// Every failure built here has critical style and no free text, and carries the field to focus.
Aviso erro(const QString& codigo, const QString& campo, const QStringList& argumentos = {})
{
    return Aviso{codigo, {}, Estilo::Critico, argumentos, campo};
}

bool comSituacaoEspecial(const RegistroDeclaracao& d)
{
    // A blank situation or "0" means there is none.
    const QString s = d.SituacaoEspecial.trimmed();
    return !s.isEmpty() && s != QLatin1String("0");
}

// Compares exactly, without trimming: "D " matches none of "D", "S", "X" or "Q".
bool umDe(const QString& valor, std::initializer_list<const char*> lista)
{
    for (const char* item : lista)
        if (valor == QLatin1String(item))
            return true;
    return false;
}

bool incorporacaoExigida(const EntradaDebito& e)
{
    // Incorporation is required only for group 10 with debitoSCP 1 or 2.
    return e.grupo == QLatin1String("10") && (e.debitoSCP == 1 || e.debitoSCP == 2);
}

bool ceiExigido(const EntradaDebito& e)
{
    return e.grupo == QLatin1String("13") && ReceitaComCEI(e.coReceita);
}

// The period fields the periodicity needs.
std::optional<Aviso> verificaPeriodo(const RegistroDeclaracao& d, const EntradaDebito& e)
{
    const QString& p = e.periodicidade;
    const bool variacao10 = PeriodoDebito::Variacao(e.coReceita) == QLatin1String("10");
    // Example: periodicity M with an empty month fails on Periodo, even if the day is filled.
    if (umDe(p, {"D", "S", "X", "Q"})) {
        if (e.mes.trimmed().isEmpty())
            return erro(Falta, CampoDebito::Periodo);
        if (e.dia.trimmed().isEmpty())
            return erro(Falta, CampoDebito::Dia);
    } else if (p == QLatin1String("M")) {
        if (e.mes.trimmed().isEmpty())
            return erro(Falta, CampoDebito::Periodo);
    } else if (umDe(p, {"B", "U", "E"})) {
        if (e.periodo.trimmed().isEmpty())
            return erro(Falta, CampoDebito::Periodo);
    } else if (umDe(p, {"T", "A"})) {
        // Annual debts need the year whenever the year list is enabled. Quarterly debts need the
        // year and period only for codes whose variation is "10".
        if ((p == QLatin1String("A") || variacao10) && e.listaAnoHabilitada && e.ano.trimmed().isEmpty())
            return erro(Falta, CampoDebito::Ano);
        if (p == QLatin1String("T") && variacao10 && e.listaPeriodoHabilitada && e.periodo.trimmed().isEmpty())
            return erro(Falta, CampoDebito::Periodo);
        // The month is read from the fifth and sixth characters of Mofg; "03" gives 3, which still
        // counts as the first quarter.
        if (p == QLatin1String("A") && d.Mofg.mid(4, 2).toInt() <= 3 && comSituacaoEspecial(d)
            && umDe(e.grupo, {"01", "05"}) && e.ano.trimmed().isEmpty())
            return erro(Falta, CampoDebito::Ano);
        // For T and A, a filled day or month is refused, and focus goes to the code.
        if (!e.dia.trimmed().isEmpty() || !e.mes.trimmed().isEmpty())
            return Aviso{{}, QStringLiteral("Não existe Período de Apuração para esta Periodicidade."),
                         Estilo::Exclamacao, {}, CampoDebito::Receita};
    }
    return std::nullopt;
}

QString cnpjGravado(const RegistroDeclaracao& d, const EntradaDebito& e)
{
    // Group 13 keeps the CEI in the incorporation column; group 10 keeps the incorporation only
    // when it is required; every other group keeps nothing there.
    if (e.grupo == QLatin1String("13"))
        return e.cei;
    if (e.grupo == QLatin1String("10"))
        return incorporacaoExigida(e) ? IncorporacaoGravada(d.CNPJ, e.debitoSCP, e.cnpj) : QString();
    return {};
}

QString estabelecimentoGravado(const EntradaDebito& e)
{
    // Only groups 03 and 09 keep an establishment CNPJ.
    return umDe(e.grupo, {"03", "09"}) ? e.cnpj : QString();
}

bool duplicado(DebitosDaDeclaracao& existentes, const RegistroDeclaracao& d, const EntradaDebito& e,
               const PeriodoDebito::Apuracao& a)
{
    const bool comEstabelecimento = umDe(e.grupo, {"03", "09"});
    // Candidates share the declaration, In_Tipo '1', the group and the code's first four
    // characters; for groups 03 and 09, the establishment too.
    ConsultaDebitos consulta{d.IdDeclaracao, QStringLiteral("1"), e.grupo, {e.coReceita.left(4)}, std::nullopt};
    if (comEstabelecimento)
        consulta.estabelecimento = estabelecimentoGravado(e);
    // Rows of either stored length stand for the same incorporation.
    const QString incorporacao = e.grupo == QLatin1String("10") ? CNPJCompleto(d.CNPJ, cnpjGravado(d, e))
                                                                : cnpjGravado(d, e);
    for (const DebitoDaDeclaracao& x : existentes.debitos(consulta)) {
        // A candidate must also match the full code, the periodicity and the day, month and year
        // of the period being saved.
        if (!IgualGravado(x.coReceita, e.coReceita) || !IgualGravado(x.periodicidade, e.periodicidade)
            || !IgualGravado(x.dia, a.dia) || !IgualGravado(x.mes, a.mes) || !IgualGravado(x.ano, a.ano))
            continue;
        // For 03 and 09, the establishment was already filtered in the query, so any such match is
        // a duplicate.
        if (comEstabelecimento)
            return true;
        if (e.grupo == QLatin1String("10")) {
            if (CNPJCompleto(d.CNPJ, x.incorporacao) == incorporacao)
                return true;
        } else if (e.grupo == QLatin1String("13")) {
            if (x.incorporacao == incorporacao)
                return true;
        } else if (x.debitoSCP != 1) {
            return true;
        }
    }
    return false;
}

QString nomeMes(const QSqlDatabase& banco, const QString& mes)
{
    // Without a prepared command, or when the month is not found, the name is empty.
    std::optional<QSqlQuery> q = ComandoPreparado(banco, QStringLiteral("SELECT No_NoMes FROM CB_PAMES WHERE In_Mes = ?"));
    if (!q)
        return {};
    q->bindValue(0, mes);
    const QString nome = q->exec() && q->next() ? q->value(0).toString() : QString();
    q->finish();
    return nome;
}

// "123456" becomes "1234-56".
QString codigoFormatado(const QString& r) { return r.left(4) + '-' + r.mid(4, 2); }

} // namespace

std::optional<Aviso> CriticaCNPJDebito(const RegistroDeclaracao& declaracao, const QString& grupo,
                                       const QString& digitos)
{
    const QString d = digitos.trimmed();
    // An empty entry fails with 001290 before any validation runs.
    if (d.isEmpty())
        return erro(QStringLiteral("001290"), CampoDebito::CNPJ);
    const QString completo = CNPJCompleto(declaracao.CNPJ, d);
    // Outside group 10, the full CNPJ must validate and exactly six digits must have been typed.
    if (grupo != QLatin1String("10"))
        return Validacao::ValidaCNPJ(completo) && d.size() == 6
            ? std::nullopt
            : std::optional<Aviso>(erro(QStringLiteral("001280"), CampoDebito::CNPJ));
    if (!Validacao::ValidaCNPJ(completo))
        return erro(QStringLiteral("000180"), CampoDebito::CNPJ);
    // For group 10, the incorporation cannot be the declarant's own CNPJ.
    if (completo == declaracao.CNPJ)
        return erro(QStringLiteral("001456"), CampoDebito::CNPJ);
    return std::nullopt;
}

std::optional<Aviso> CriticaCEIDebito(const QString& cei)
{
    if (Validacao::ValidaCEI(cei))
        return std::nullopt;
    return erro(QStringLiteral("000185"), CampoDebito::CEI);
}

PeriodoDebito::Apuracao ApuracaoDaEntrada(const QSqlDatabase& banco, const RegistroDeclaracao& d,
                                          const EntradaDebito& e)
{
    // The chosen period is passed only for B, U and E, or for T when its list is enabled; in every
    // other case ApuracaoDebito receives an empty period.
    const QString escolhido = umDe(e.periodicidade, {"B", "U", "E"})
            || (e.periodicidade == QLatin1String("T") && e.listaPeriodoHabilitada)
        ? e.periodo
        : QString();
    return PeriodoDebito::ApuracaoDebito(banco, d, e.periodicidade, e.ano, escolhido, e.dia);
}

ResultadoCritica VerificaDebito(const QSqlDatabase& banco, const RegistroDeclaracao& d, const EntradaDebito& e)
{
    // This overload checks duplicates against the debts stored in the database.
    DebitosNoBanco existentes(banco);
    return VerificaDebito(banco, d, e, ApuracaoDaEntrada(banco, d, e), existentes);
}

ResultadoCritica VerificaDebito(const QSqlDatabase& banco, const RegistroDeclaracao& d, const EntradaDebito& e,
                                const PeriodoDebito::Apuracao& a, DebitosDaDeclaracao& existentes)
{
    ResultadoCritica r;
    const auto falha = [&r](const Aviso& a) {
        r.falha = a;
        return r;
    };
    // The CNPJ is always checked for groups 03 and 09, and for group 10 only when incorporation is
    // required and the field is enabled.
    if (umDe(e.grupo, {"03", "09"}) || (incorporacaoExigida(e) && e.cnpjHabilitado)) {
        if (auto a = CriticaCNPJDebito(d, e.grupo, e.cnpj))
            return falha(*a);
    }
    if (ceiExigido(e) && e.ceiHabilitado) {
        if (auto a = CriticaCEIDebito(e.cei))
            return falha(*a);
    }
    if (e.coReceita.trimmed().isEmpty())
        return falha(erro(QStringLiteral("001560"), CampoDebito::Receita));

    const QString mesDeclaracao = d.Mofg.mid(4, 2);
    const bool especial = comSituacaoEspecial(d);
    // In January, with a special situation, groups 01 and 05 need the year.
    if (mesDeclaracao == QLatin1String("01") && especial && umDe(e.grupo, {"01", "05"}) && e.ano.trimmed().isEmpty())
        return falha(erro(Falta, CampoDebito::Ano));
    // Quarterly codes outside variation "10" are accepted only in months 03, 06, 09 or 12, or
    // under a special situation.
    if (e.periodicidade == QLatin1String("T") && PeriodoDebito::Variacao(e.coReceita) != QLatin1String("10")
        && !umDe(mesDeclaracao, {"03", "06", "09", "12"}) && !especial)
        return falha(erro(QStringLiteral("001490"), CampoDebito::Receita));
    if (incorporacaoExigida(e)) {
        if (e.cnpj.trimmed().isEmpty())
            return falha(erro(QStringLiteral("001290"), CampoDebito::CNPJ));
        if (CNPJCompleto(d.CNPJ, e.cnpj) == d.CNPJ)
            return falha(erro(QStringLiteral("001456"), CampoDebito::CNPJ));
    }
    if (ceiExigido(e) && e.cei.trimmed().isEmpty())
        return falha(erro(QStringLiteral("000255"), CampoDebito::CEI));
    if (auto a = verificaPeriodo(d, e))
        return falha(*a);

    // Focus goes to the CNPJ when it is enabled, else to the CEI, else to the code.
    if (duplicado(existentes, d, e, a)) {
        const QString campo = e.cnpjHabilitado ? CampoDebito::CNPJ
            : e.ceiHabilitado                  ? CampoDebito::CEI
                                               : CampoDebito::Receita;
        return falha(erro(QStringLiteral("001270"), campo));
    }
    // The stored identification is the one ColunasDebito would write: the establishment for 03 and
    // 09, otherwise cnpjGravado.
    const DebitoNovo novo{d.IdDeclaracao, e.grupo, e.coReceita, e.periodicidade, a.dia, a.mes, a.ano,
                          QStringLiteral("1"),
                          umDe(e.grupo, {"03", "09"}) ? estabelecimentoGravado(e) : cnpjGravado(d, e),
                          d.CNPJ};
    const QString conflito = CriticaReceitasIncompativeis(existentes, novo);
    if (!conflito.isEmpty())
        return falha(erro(conflito, CampoDebito::Receita, {QString(), codigoFormatado(e.coReceita)}));
    // In group 01, codes 0507 and 3225 are accepted only when the declaration's OptanteSN is set.
    if (e.grupo == QLatin1String("01") && umDe(e.coReceita.left(4), {"0507", "3225"}) && !d.OptanteSN)
        return falha(erro(QStringLiteral("001201"), CampoDebito::Receita, {QString(), e.coReceita.left(4)}));
    // A weekly debt on day 05 in groups 02 or 04 fails when the period's month has no fifth week,
    // unless a special situation applies.
    if (e.periodicidade == QLatin1String("S") && e.dia == QLatin1String("05") && umDe(e.grupo, {"02", "04"})
        && !especial && PeriodoDebito::SemQuintaSemana(a.ano.toInt(), a.mes.toInt()))
        return falha(erro(QStringLiteral("001240"), CampoDebito::Dia, {QString(), nomeMes(banco, a.mes)}));
    // Day 01 on a weekly debt only adds an information notice; the debt still passes.
    if (e.periodicidade == QLatin1String("S") && e.dia == QLatin1String("01"))
        r.avisos << Aviso{QStringLiteral("001250"), {}, Estilo::Informacao, {}, {}};
    return r;
}

QVariantMap ColunasDebito(const QSqlDatabase& banco, const RegistroDeclaracao& d, const EntradaDebito& e)
{
    return ColunasDebito(d, e, ApuracaoDaEntrada(banco, d, e));
}

QVariantMap ColunasDebito(const RegistroDeclaracao& d, const EntradaDebito& e, const PeriodoDebito::Apuracao& a)
{
    return {{QStringLiteral("Id_Declaracao"), d.IdDeclaracao},
            {QStringLiteral("In_Tipo"), QStringLiteral("1")},
            {QStringLiteral("In_Grupo_Tributo"), e.grupo},
            {QStringLiteral("Co_Receita"), e.coReceita},
            {QStringLiteral("In_Periodicidade"), e.periodicidade},
            {QStringLiteral("In_Ano_Apuracao"), a.ano},
            {QStringLiteral("In_Mes_Apuracao"), a.mes},
            {QStringLiteral("In_Dia_Apuracao"), a.dia},
            {QStringLiteral("Nu_CNPJ_Estabelecimento"), estabelecimentoGravado(e)},
            {QStringLiteral("Nu_CNPJ_Incorporacao"), cnpjGravado(d, e)},
            {QStringLiteral("In_Trimestre_Apuracao"), a.trimestre},
            {QStringLiteral("In_Debito_SCP"), e.debitoSCP},
            {QStringLiteral("No_PA"), a.noPA}};
}

QSqlError CriaParcelamento(const QSqlDatabase& banco, const QString& grupo, qint64 idDebito)
{
    // Group 10 gets no installment row; the empty QSqlError counts as success.
    if (grupo == QLatin1String("10"))
        return {};
    return InsereLinha(banco, QStringLiteral("PARCELAMENTO_FORMALIZADO"),
                       {{QStringLiteral("Id_Debito"), idDebito},
                        {QStringLiteral("Nu_Processo"), QStringLiteral("")},
                        {QStringLiteral("Va_Parcelado_Debito"), 0},
                        {QStringLiteral("In_Tipo_processo"), QStringLiteral("0")}});
}

qint64 GravaDebito(const QSqlDatabase& banco, const RegistroDeclaracao& d, const EntradaDebito& e, QSqlError* erro)
{
    return InsereDebitoComParcelamento(banco, ColunasDebito(banco, d, e), erro);
}

qint64 InsereDebitoComParcelamento(const QSqlDatabase& banco, const QVariantMap& colunas, QSqlError* erro,
                                   GuardaDebito guarda)
{
    std::optional<Transacao> t;
    // Otherwise the caller's own transaction, if it has one, covers both inserts.
    if (guarda == GuardaDebito::Propria)
        t.emplace(banco);
    QVariant id;
    QSqlError falha = InsereLinha(banco, QStringLiteral("DEBITO"), colunas, &id);
    // The installment row is inserted only after the debt row, using the debt's new id.
    if (!falha.isValid())
        falha = CriaParcelamento(banco, colunas.value(QStringLiteral("In_Grupo_Tributo")).toString(), id.toLongLong());
    // A failed commit is reported as FalhaConfirmacao.
    if (!falha.isValid() && t && !t->confirma())
        falha = FalhaConfirmacao();
    if (!falha.isValid())
        return id.toLongLong();
    // 0 signals failure; the error is copied only when a place for it was given.
    if (erro)
        *erro = falha;
    return 0;
}
