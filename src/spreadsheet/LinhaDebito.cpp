/*
 * Resolves what a spreadsheet line names into what the debt sheets hold. DeclaracoesPlanilha finds
 * the declaration from the CNPJ's digits and the month, caching each result and its finding per
 * key. EntradasPlanilha looks the code up in TRIBUTO, builds the period choices the sheet's fields
 * offer and matches the line's text against each choice's forms. It caches that result by the
 * declaration's period facts, code and period, then fills the establishment and incorporation
 * fields for each line. Each finding it produces is a critical Aviso whose campo is the normalised
 * column name.
 */
#include "LinhaDebito.h"

#include "LeituraPlanilha.h"
#include "LoteComandos.h"
#include "PeriodoDebito.h"
#include "RetornaDados.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

bool umDe(const QString& valor, std::initializer_list<const char*> lista)
{
    for (const char* item : lista)
        if (valor == QLatin1String(item))
            return true;
    return false;
}

// Period texts compared without case, accents, blanks and ordinal marks.
QString formaComparada(const QString& t)
{
    // After NomeNormalizado lowers the case and strips accents, blanks and the º, ª and ° signs
    // are removed, so 1º Trimestre and 1 trimestre compare equal.
    static const QRegularExpression marcas(QStringLiteral("[\\s\u00BA\u00AA\u00B0]"));
    QString r = NomeNormalizado(t);
    r.remove(marcas);
    return r;
}

QString doisDigitos(int n) { return QString::number(n).rightJustified(2, '0'); }

// One choice of the sheet's period fields and the ways a spreadsheet writes it.
struct OpcaoPeriodo {
    QStringList formas;
    QString ano;
    QString escolhido; // item of the period or quarter list
    QString dia;       // Co_PaDia
};

// The month comes from the declaration's AAAAMM, and outside the year lists the year is the first
// of c.anos. The branches, in order: annual gives one choice per year; a quarter list, one per
// year and quarter item; quarterly, the declaration month's quarter; a period list, one per item;
// monthly, one choice; anything else, one per day. List items are numbered by their first
// character.
QVector<OpcaoPeriodo> opcoes(const QSqlDatabase& banco, const RegistroDeclaracao& d, const QString& p,
                             const PeriodoDebito::CamposPeriodo& c)
{
    QVector<OpcaoPeriodo> r;
    const QString mes = d.Mofg.mid(4, 2);
    const QString ano = c.anos.value(0);
    if (p == QLatin1String("A")) {
        for (const QString& a : c.anos)
            r << OpcaoPeriodo{{a}, a, {}, {}};
    } else if (c.listaTrimestre) {
        for (const QString& a : c.anos)
            for (const QString& item : PeriodoDebito::TrimestresDoAno(banco, d, a)) {
                const QString n = item.left(1);
                r << OpcaoPeriodo{{PeriodoDebito::NoPA(banco, {}, doisDigitos(n.toInt()), a, p), n + '/' + a}, a,
                                  item, {}};
            }
    } else if (p == QLatin1String("T")) {
        const QString n = QString::number(RetornaTrimestre(banco, mes).toInt());
        const QString noPA = PeriodoDebito::NoPA(banco, {}, doisDigitos(n.toInt()), ano, p);
        // The quarter is accepted as the NoPA text, its part before the first slash, the bare
        // number, or number/year.
        r << OpcaoPeriodo{{noPA, noPA.section('/', 0, 0), n, n + '/' + ano}, ano, {}, {}};
    } else if (c.listaPeriodo) {
        for (const QString& item : c.periodos) {
            const QString n = item.left(1);
            r << OpcaoPeriodo{{PeriodoDebito::NoPA(banco, {}, doisDigitos(n.toInt()), ano, p), item, n,
                               n + '/' + ano},
                              ano, item, {}};
        }
    } else if (p == QLatin1String("M")) {
        // The monthly forms are the NoPA text, the month's name, MM/AAAA, M/AAAA and AAAAMM.
        r << OpcaoPeriodo{{PeriodoDebito::NoPA(banco, {}, mes, ano, p), c.nomeMes, mes + '/' + ano,
                           QString::number(mes.toInt()) + '/' + ano, ano + mes},
                          ano, {}, {}};
    } else {
        for (const QString& dia : c.dias) {
            const QString noPA = PeriodoDebito::NoPA(banco, dia, mes, ano, p);
            QStringList formas{noPA, noPA.section('/', 0, 0), QString::number(dia.toInt())};
            // The day forms are the NoPA text, its part before the first slash and the day without
            // its leading zero; periodicity D also accepts DD/MM/AAAA.
            if (p == QLatin1String("D"))
                formas << dia + '/' + mes + '/' + ano;
            r << OpcaoPeriodo{formas, ano, {}, dia};
        }
    }
    return r;
}

// An empty period is accepted only when the sheet asks for no list and there is exactly one
// choice. Otherwise the first choice, in list order, with a matching form wins.
std::optional<OpcaoPeriodo> escolhe(const QVector<OpcaoPeriodo>& lista, const PeriodoDebito::CamposPeriodo& c,
                                    const QString& periodo)
{
    const bool nadaPedido = !c.listaAno && !c.listaPeriodo && !c.listaTrimestre && !c.listaDia;
    if (periodo.isEmpty())
        return nadaPedido && lista.size() == 1 ? std::optional(lista.first()) : std::nullopt;
    const QString procurado = formaComparada(periodo);
    for (const OpcaoPeriodo& o : lista)
        for (const QString& f : o.formas)
            if (formaComparada(f) == procurado)
                return o;
    return std::nullopt;
}

Aviso falhaEm(const QString& coluna, const QString& codigo, const QString& literal = {})
{
    return Aviso{codigo, literal, Estilo::Critico, {}, coluna};
}

// The digits a sheet's CNPJ field takes after the declarant's root: a whole
// CNPJ of the declarant's root gives its last 6.
QString aposRaiz(const RegistroDeclaracao& d, const QString& digitos)
{
    // Anything else, such as six digits or another root's CNPJ, is kept as it is.
    return digitos.size() == 14 && digitos.startsWith(d.CNPJ.left(8)) ? digitos.right(6) : digitos;
}

} // namespace

QString Digitos(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

const RegistroDeclaracao* DeclaracoesPlanilha::procura(const QString& cnpj, const QString& mes, Aviso* falha)
{
    // Most lines write the CNPJ as the line before did: its digits are
    // taken once per way of writing it.
    const std::pair<QString, QString> escrita{cnpj, mes};
    // Different writings of one CNPJ and month reach the same m_lidas key.
    auto c = m_chaves.constFind(escrita);
    if (c == m_chaves.constEnd())
        c = m_chaves.insert(escrita, Digitos(cnpj) + '/' + mes.trimmed());
    const QString& chave = *c;
    // The first lookup of a key queries the database and caches the outcome, found or not, so a
    // failing key is never queried twice.
    if (!m_lidas.contains(chave)) {
        std::optional<RegistroDeclaracao> achada;
        QString motivo = QStringLiteral("Declaração inexistente para este CNPJ e mês: o arquivo não cria declarações.");
        // Prepared once for the run's declarations.
        std::optional<QSqlQuery> q =
            ComandoPreparado(m_banco, QStringLiteral("SELECT * FROM DECLARACAO WHERE Nu_CNPJ = ? AND In_mofg = ?"));
        if (q) {
            q->bindValue(0, Digitos(cnpj));
            q->bindValue(1, mes.trimmed());
            if (q->exec() && q->next()) {
                RegistroDeclaracao d;
                CarregaDeclaracao(d, q->record());
                // A second row or an inactive company refuses the declaration with its own reason;
                // when no row comes back, the default reason stands.
                if (q->next())
                    motivo = QStringLiteral("Há mais de uma declaração deste CNPJ neste mês.");
                else if (d.PJInativa)
                    motivo = QStringLiteral("A pessoa jurídica está inativa no mês: a declaração não tem débitos.");
                else
                    achada = d;
            }
            // finish releases the result so the prepared query can serve the next key.
            q->finish();
        }
        m_lidas.insert(chave, achada);
        if (!achada)
            m_falhas.insert(chave, falhaEm(QStringLiteral("cnpj"), {}, motivo));
    }
    const std::optional<RegistroDeclaracao>& d = m_lidas[chave];
    // falha is written only when the caller passes one.
    if (!d && falha)
        *falha = m_falhas.value(chave);
    return d ? &*d : nullptr;
}

EntradaLinha EntradasPlanilha::entrada(const RegistroDeclaracao& d, const ChaveDebitoLinha& chave)
{
    const QString codigo = Digitos(chave.codigo);
    const QString periodo = chave.periodo.trimmed();
    // Worked out once for the declarations alike in what the periods depend on.
    const QString chaveCache = PeriodoDebito::FatosDoPeriodo(d) + '|' + codigo + '|' + periodo;
    auto lida = m_periodos.constFind(chaveCache);
    if (lida == m_periodos.constEnd())
        lida = m_periodos.insert(chaveCache, doPeriodo(d, codigo, periodo));
    EntradaLinha r = *lida;
    // A cached period failure is returned as it is. Otherwise the establishment fields, which
    // depend on the line and on the declarant's root, are worked out for each line on a copy of
    // the cached entry.
    if (!r.falha)
        r.falha = estabelecimento(d, chave, r.entrada);
    return r;
}

EntradaLinha EntradasPlanilha::doPeriodo(const RegistroDeclaracao& d, const QString& codigo, const QString& periodo)
{
    const QSqlDatabase& banco = m_banco;
    EntradaLinha r;
    EntradaDebito& e = r.entrada;
    e.coReceita = codigo;
    // A code with no digits at all gets catalogue 001560 on codigo.
    if (e.coReceita.isEmpty()) {
        r.falha = falhaEm(QStringLiteral("codigo"), QStringLiteral("001560"));
        return r;
    }
    std::optional<QSqlQuery> q =
        ComandoPreparado(banco, QStringLiteral("SELECT In_Grupo_Tributo, In_Periodicidade, In_Debito_SCP FROM TRIBUTO "
                                               "WHERE Co_Receita = ? AND In_KWD IN ('1', '2')"));
    bool oferecido = false;
    if (q) {
        q->bindValue(0, e.coReceita);
        // The code must have exactly six digits and a TRIBUTO row with In_KWD 1 or 2. For example,
        // 1234-5 becomes 12345, which has five digits and is refused.
        oferecido = e.coReceita.size() == 6 && q->exec() && q->next();
        if (oferecido) {
            e.grupo = q->value(0).toString();
            e.periodicidade = q->value(1).toString();
            e.debitoSCP = q->value(2).toInt();
        }
        q->finish();
    }
    if (!oferecido) {
        r.falha = falhaEm(QStringLiteral("codigo"), {},
                          QStringLiteral("Código de receita inexistente ou não informado nas fichas de débito."));
        return r;
    }

    const PeriodoDebito::CamposPeriodo c = PeriodoDebito::CamposPedidos(banco, d, e.grupo, e.coReceita, e.periodicidade);
    const std::optional<OpcaoPeriodo> o = escolhe(opcoes(banco, d, e.periodicidade, c), c, periodo);
    // When no choice matched, catalogue 001230 is reported on periodo.
    if (!o) {
        r.falha = falhaEm(QStringLiteral("periodo"), QStringLiteral("001230"));
        return r;
    }
    e.listaAnoHabilitada = c.listaAno;
    e.ano = o->ano;
    // A quarter list and a period list both set the one period-list flag.
    e.listaPeriodoHabilitada = c.listaPeriodo || c.listaTrimestre;
    e.periodo = o->escolhido;
    // The month name is stored only when the sheet shows the month as text.
    e.mes = c.textoMes ? c.nomeMes : QString();
    e.dia = o->dia;
    r.apuracao = ApuracaoDaEntrada(banco, d, e);
    return r;
}

std::optional<Aviso> EntradasPlanilha::estabelecimento(const RegistroDeclaracao& d, const ChaveDebitoLinha& chave,
                                                       EntradaDebito& e)
{
    std::optional<Aviso> falha;
    const QString estabelecimento = Digitos(chave.estabelecimento);
    const QString incorporacao = Digitos(chave.incorporacao);
    // Groups 03 and 09 take an establishment CNPJ, and group 10 with debitoSCP 1 or 2 takes an
    // incorporation CNPJ. Group 13 with code 298506 takes a CEI written in the incorporacao
    // column.
    const bool comEstabelecimento = umDe(e.grupo, {"03", "09"});
    const bool comIncorporacao = e.grupo == QLatin1String("10") && (e.debitoSCP == 1 || e.debitoSCP == 2);
    const bool comCEI = e.grupo == QLatin1String("13") && e.coReceita == QLatin1String("298506");
    if (!comEstabelecimento && !estabelecimento.isEmpty())
        falha = falhaEm(QStringLiteral("estabelecimento"), {},
                        QStringLiteral("O código de receita não pede o CNPJ do estabelecimento."));
    else if (!comIncorporacao && !comCEI && !incorporacao.isEmpty())
        falha = falhaEm(QStringLiteral("incorporacao"), {},
                        QStringLiteral("O código de receita não pede o CNPJ da incorporação nem o CEI."));
    // At most one finding is made, with an unasked establishment reported before an unasked
    // incorporation. The fields below are filled either way.
    e.cnpjHabilitado = comEstabelecimento || comIncorporacao;
    // With debitoSCP 2 the incorporation is cut after the root like an establishment; with 1 it is
    // kept as its digits.
    if (comEstabelecimento)
        e.cnpj = aposRaiz(d, estabelecimento);
    else if (comIncorporacao)
        e.cnpj = e.debitoSCP == 2 ? aposRaiz(d, incorporacao) : incorporacao;
    e.ceiHabilitado = comCEI;
    if (comCEI)
        e.cei = incorporacao;
    return falha;
}

// Period parts map to periodo, CNPJ to the column its group uses, CEI to incorporacao, and any
// other field to codigo.
QString ColunaDoCampoDebito(const QString& campo, const QString& grupo)
{
    if (campo == CampoDebito::Ano || campo == CampoDebito::Periodo || campo == CampoDebito::Dia)
        return QStringLiteral("periodo");
    if (campo == CampoDebito::CNPJ)
        return umDe(grupo, {"03", "09"}) ? QStringLiteral("estabelecimento") : QStringLiteral("incorporacao");
    if (campo == CampoDebito::CEI)
        return QStringLiteral("incorporacao");
    return QStringLiteral("codigo");
}
