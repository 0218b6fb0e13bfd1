/*
 * Works out which period fields a debt sheet offers for a revenue code, from the declaration's
 * Mofg (year in characters 1-4, month in 5-6), special situation and period days. It then turns
 * the user's choices into the stored period columns and the printable No_PA. The periodicity
 * letter decides: D, S, X and Q pick a day from CB_PADIA, M shows the month name, B, U, E and some
 * T codes pick an ordinal from a list, and A takes a year. Month names and last days come from
 * CB_PAMES. CamposPedidos fills the sheet, ApuracaoDebito builds the columns on saving, and
 * PeriodoDoDebito and TextoMes redisplay a stored debt.
 */
#include "PeriodoDebito.h"

#include "Formatacao.h"
#include "RetornaDados.h"

#include <QDate>
#include <QSqlQuery>

namespace PeriodoDebito {

namespace {

bool comSituacaoEspecial(const RegistroDeclaracao& d)
{
    // Blank and "0" both mean no special situation, after surrounding spaces are trimmed.
    const QString s = d.SituacaoEspecial.trimmed();
    return !s.isEmpty() && s != QLatin1String("0");
}

QString anoDeclaracao(const RegistroDeclaracao& d) { return d.Mofg.left(4); }
QString mesDeclaracao(const RegistroDeclaracao& d) { return d.Mofg.mid(4, 2); }

QString nomeMes(const QSqlDatabase& banco, const QString& mes)
{
    return RetornaCampo(banco, QStringLiteral("CB_PAMES"), QStringLiteral("In_Mes = ?"), {mes},
                        QStringLiteral("No_NoMes"));
}

QString doisDigitos(int n) { return QString::number(n).rightJustified(2, '0'); }

QString primeiroDia(const RegistroDeclaracao& d)
{
    // The first two characters of PeriodoInicial are its day. Without them the period starts on
    // the 1st.
    const QString dia = d.PeriodoInicial.left(2).trimmed();
    return dia.isEmpty() ? QStringLiteral("01") : dia;
}

QString ultimoDia(const QSqlDatabase& banco, const RegistroDeclaracao& d)
{
    const QString final = d.PeriodoFinal.left(2).trimmed();
    // The declaration's own final day is used only with a special situation. Otherwise the period
    // always runs to the month's last day.
    if (comSituacaoEspecial(d) && !final.isEmpty())
        return final;
    return UltimoDiaPA(banco, mesDeclaracao(d), anoDeclaracao(d));
}

// For example, 7 gives 1, 15 gives 2 and 28 gives 3.
int decendio(int dia) { return dia <= 10 ? 1 : dia <= 20 ? 2 : 3; }
int quinzena(int dia) { return dia <= 15 ? 1 : 2; }

QStringList diasPadia(const QSqlDatabase& banco, const QString& periodicidade, const QString& coluna,
                      const QString& de, const QString& ate)
{
    QSqlQuery q(banco);
    // coluna is put into the SQL text, not bound; the callers here pass only fixed column names.
    // If exec fails, the result is an empty list.
    q.prepare(QStringLiteral("SELECT Co_PADia FROM CB_PADIA WHERE In_PAdia = ? AND %1 BETWEEN ? AND ? "
                             "ORDER BY Co_PADia")
                  .arg(coluna));
    q.addBindValue(periodicidade);
    q.addBindValue(de);
    q.addBindValue(ate);
    QStringList r;
    if (q.exec())
        while (q.next())
            r << q.value(0).toString();
    return r;
}

QStringList diasPedidos(const QSqlDatabase& banco, const RegistroDeclaracao& d, const QString& periodicidade)
{
    const int inicio = primeiroDia(d).toInt();
    const int fim = ultimoDia(banco, d).toInt();
    const QString codigo = QStringLiteral("Co_PADia");
    // Daily codes are filtered on No_PADia between the first and last day numbers, padded to two
    // digits. The other kinds are filtered on Co_PADia itself.
    if (periodicidade == QLatin1String("D"))
        return diasPadia(banco, periodicidade, QStringLiteral("No_PADia"), doisDigitos(inicio), doisDigitos(fim));
    if (periodicidade == QLatin1String("S")) {
        // Weekly codes run 01-05. With a special situation ending on day 30 or later, the upper
        // bound becomes 99 so that every weekly code matches.
        const bool todas = comSituacaoEspecial(d) && fim >= 30;
        return diasPadia(banco, periodicidade, codigo, QStringLiteral("01"),
                         todas ? QStringLiteral("99") : QStringLiteral("05"));
    }
    if (periodicidade == QLatin1String("X"))
        return diasPadia(banco, periodicidade, codigo, doisDigitos(decendio(inicio)), doisDigitos(decendio(fim)));
    // Q, and any other letter that reaches this line, uses halves of the month: days 1 to 31 give
    // codes "01" to "02".
    return diasPadia(banco, periodicidade, codigo, doisDigitos(quinzena(inicio)), doisDigitos(quinzena(fim)));
}

QString palavraPeriodo(const QString& periodicidade)
{
    if (periodicidade == QLatin1String("B"))
        return QStringLiteral("Bimestre");
    if (periodicidade == QLatin1String("U"))
        return QStringLiteral("Quadrimestre");
    if (periodicidade == QLatin1String("E"))
        return QStringLiteral("Semestre");
    // Any other letter, T included, counts as a quarter.
    return QStringLiteral("Trimestre");
}

int quantosPeriodos(const QString& periodicidade)
{
    if (periodicidade == QLatin1String("B"))
        return 6;
    if (periodicidade == QLatin1String("U"))
        return 3;
    if (periodicidade == QLatin1String("E"))
        return 2;
    return 4;
}

QStringList ordinais(const QString& periodicidade, int ate)
{
    QStringList r;
    for (int n = 1; n <= ate; ++n)
        r << QString::number(n) + QStringLiteral("º ") + palavraPeriodo(periodicidade);
    return r;
}

QStringList anosAte(int primeiro, int ultimo)
{
    QStringList r;
    for (int a = primeiro; a <= ultimo; ++a)
        r << QString::number(a);
    return r;
}

bool umDe(const QString& valor, std::initializer_list<const char*> lista)
{
    for (const char* item : lista)
        if (valor == QLatin1String(item))
            return true;
    return false;
}

} // namespace

bool AnoEmLista(const QString& grupo, const QString& coReceita, const QString& periodicidade)
{
    return umDe(grupo, {"01", "05"}) && Variacao(coReceita) == QLatin1String("10")
        && umDe(periodicidade, {"T", "A"});
}

QString FatosDoPeriodo(const RegistroDeclaracao& declaracao)
{
    // Joined with '|', so declarations that differ in any of the four fields give different keys.
    return QStringList{declaracao.Mofg, declaracao.SituacaoEspecial, declaracao.PeriodoInicial, declaracao.PeriodoFinal}
        .join('|');
}

CamposPeriodo CamposPedidos(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao, const QString& grupo,
                            const QString& coReceita, const QString& periodicidade)
{
    CamposPeriodo c;
    const int ano = anoDeclaracao(declaracao).toInt();
    const int mes = mesDeclaracao(declaracao).toInt();
    c.anos = QStringList{QString::number(ano)};

    if (AnoEmLista(grupo, coReceita, periodicidade)) {
        c.listaAno = true;
        // Years run from 2006 to the declaration's year: Mofg "2009.." gives 2006, 2007, 2008 and
        // 2009. For T all four quarters are listed here; TrimestresDoAno narrows them once a year
        // is chosen.
        c.anos = anosAte(2006, ano);
        c.listaTrimestre = periodicidade == QLatin1String("T");
        if (c.listaTrimestre)
            c.periodos = ordinais(periodicidade, quantosPeriodos(periodicidade));
        return c;
    }
    // The IPI and CIDE sheets always take the declaration's year.
    const bool anoFixo = umDe(grupo, {"03", "09"});
    if (periodicidade == QLatin1String("A") && !anoFixo) {
        // Annual codes outside groups 01, 05 and 06, or without a special situation, take the
        // previous year. With one, months 1-3 offer this year and the previous one, and months
        // 4-12 keep the declaration's year, set at the start.
        if (!umDe(grupo, {"01", "05", "06"}) || !comSituacaoEspecial(declaracao)) {
            c.anos = QStringList{QString::number(ano - 1)};
        } else if (mes <= 3) {
            c.listaAno = true;
            c.anos = QStringList{QString::number(ano), QString::number(ano - 1)};
        }
        return c;
    }
    // B, U and E need only the ordinal, with no month or day.
    if (umDe(periodicidade, {"B", "U", "E"})) {
        c.listaPeriodo = true;
        c.periodos = ordinais(periodicidade, quantosPeriodos(periodicidade));
        return c;
    }
    // The month-based kinds show the month name, and the daily ones also get a day list. Any other
    // T code asks only for the fixed year.
    if (umDe(periodicidade, {"M", "D", "S", "X", "Q"})) {
        c.textoMes = true;
        c.nomeMes = nomeMes(banco, mesDeclaracao(declaracao));
    }
    if (umDe(periodicidade, {"D", "S", "X", "Q"})) {
        c.listaDia = true;
        c.dias = diasPedidos(banco, declaracao, periodicidade);
    }
    return c;
}

PeriodoMostrado PeriodoDoDebito(const RegistroDebito& debito)
{
    const QString& p = debito.Periodicidade;
    PeriodoMostrado m;
    m.ano = debito.AnoApuracao.trimmed();
    const int ordinal = debito.MesApuracao.toInt();
    // MesApuracao holds the ordinal, so B with "03" shows "3º Bimestre". The ordinal > 0 test
    // matters because ordinais(p, 0) is empty and has no last item.
    if (ordinal > 0
        && (umDe(p, {"B", "U", "E"}) || (p == QLatin1String("T") && AnoEmLista(debito.GrupoTributo, debito.CoReceita, p))))
        m.periodo = ordinais(p, ordinal).last();
    if (umDe(p, {"D", "S", "X", "Q"}))
        m.dia = debito.DiaApuracao.trimmed();
    return m;
}

QStringList TrimestresDoAno(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao, const QString& ano)
{
    if (ano.trimmed().isEmpty())
        return {};
    int ate = 4;
    // In the declaration's own year, a month in quarter 2 lists only the 1st and 2nd quarters.
    if (ano == anoDeclaracao(declaracao))
        ate = RetornaTrimestre(banco, mesDeclaracao(declaracao)).toInt();
    return ordinais(QStringLiteral("T"), ate);
}

QString TextoMes(const QSqlDatabase& banco, const QString& periodicidade, const QString& mes)
{
    if (umDe(periodicidade, {"M", "D", "S", "X", "Q"}))
        return nomeMes(banco, mes);
    if (periodicidade == QLatin1String("T"))
        return MontaNoPA(banco, {}, mes, {}, periodicidade);
    return {};
}

QString UltimoDiaPA(const QSqlDatabase& banco, const QString& mes, const QString& ano)
{
    if (mes.trimmed().isEmpty())
        return QStringLiteral("31");
    // February of a year divisible by 4 is settled here, before CB_PAMES is read.
    if (mes == QLatin1String("02") && ano.toInt() % 4 == 0)
        return QStringLiteral("29");
    return RetornaCampo(banco, QStringLiteral("CB_PAMES"), QStringLiteral("In_Mes = ?"), {mes},
                        QStringLiteral("In_UltDia"));
}

bool SemQuintaSemana(int ano, int mes)
{
    const QDate primeiro(ano, mes, 1);
    const int dias = primeiro.daysInMonth();
    // For example, a 30-day month starting on Thursday gives true, a 31-day one gives false, and a
    // 28-day month starting on Saturday gives true.
    switch (primeiro.dayOfWeek()) {
    case Qt::Sunday:
    case Qt::Monday:
    case Qt::Tuesday:
    case Qt::Wednesday:
        return true;
    case Qt::Thursday:
        return dias < 31;
    case Qt::Friday:
        return mes == 2;
    default:
        return dias == 28;
    }
}

QString MontaNoPA(const QSqlDatabase& banco, const QString& dia, const QString& mes, const QString& ano,
                  const QString& periodicidade)
{
    // toInt drops leading zeros, so day "05" shows as "5".
    const QString n = QString::number(dia.toInt());
    const QString ordinal = QString::number(mes.toInt());
    if (periodicidade == QLatin1String("D"))
        return n + QStringLiteral("º Dia / ") + nomeMes(banco, mes);
    if (periodicidade == QLatin1String("S"))
        return n + QStringLiteral("ª Semana / ") + nomeMes(banco, mes);
    if (periodicidade == QLatin1String("X"))
        return n + QStringLiteral("º Decêndio / ") + nomeMes(banco, mes);
    if (periodicidade == QLatin1String("Q"))
        return n + QStringLiteral("ª Quinzena / ") + nomeMes(banco, mes);
    if (periodicidade == QLatin1String("M"))
        return nomeMes(banco, mes);
    if (umDe(periodicidade, {"B", "T", "U", "E"}))
        return ordinal + QStringLiteral("º ") + palavraPeriodo(periodicidade) + ' ';
    if (periodicidade == QLatin1String("A"))
        return ano;
    return {};
}

QString NoPA(const QSqlDatabase& banco, const QString& dia, const QString& mes, const QString& ano,
             const QString& periodicidade)
{
    if (periodicidade == QLatin1String("A"))
        return ano;
    // For example, D with day "05", month "01" and year "2019" gives "5º Dia / " plus the month's
    // name, then " / 2019".
    return MontaNoPA(banco, dia, mes, ano, periodicidade).trimmed() + QStringLiteral(" / ") + ano;
}

QString InvertePA(const QSqlDatabase& banco, const QString& noPA)
{
    const QString separador = QStringLiteral("/");
    // With a single part there is no second field, so no month is looked up by name.
    const bool partes = Formatacao::ContaCampos(noPA, separador) > 1;
    const QString segunda = partes ? Formatacao::ObtemCampo(noPA, separador, 2) : QString();
    const QString mes = RetornaCampo(banco, QStringLiteral("CB_PAMES"), QStringLiteral("No_NoMes = ?"), {segunda},
                                     QStringLiteral("In_Mes"));
    if (!partes && mes.isEmpty())
        return noPA;
    // The month number found for the name is prefixed to the text before the first "/".
    return mes + Formatacao::ObtemCampo(noPA, separador, 1);
}

Apuracao ApuracaoDebito(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao,
                        const QString& periodicidade, const QString& ano, const QString& escolhido,
                        const QString& dia)
{
    Apuracao a;
    a.ano = ano;
    // Only the daily kinds keep the chosen day; every other periodicity stores "00".
    a.dia = umDe(periodicidade, {"D", "S", "X", "Q"}) ? dia : QStringLiteral("00");
    const QString trimestreDeclaracao = RetornaTrimestre(banco, mesDeclaracao(declaracao));
    if (umDe(periodicidade, {"B", "U", "E"})) {
        // The item's leading digit is its ordinal: "3º Bimestre" gives "03".
        a.mes = doisDigitos(escolhido.left(1).toInt());
    } else if (periodicidade == QLatin1String("T")) {
        // T without a list choice takes the declaration month's quarter. The trimestre column
        // takes that quarter either way.
        a.mes = escolhido.isEmpty() ? trimestreDeclaracao : doisDigitos(escolhido.left(1).toInt());
        a.trimestre = trimestreDeclaracao;
    } else if (periodicidade == QLatin1String("A")) {
        a.mes = QStringLiteral("00");
    } else {
        // M, D, S, X, Q and any unknown letter store the declaration's month.
        a.mes = mesDeclaracao(declaracao);
    }
    a.noPA = NoPA(banco, a.dia, a.mes, a.ano, periodicidade);
    return a;
}

} // namespace PeriodoDebito
