/*
 * Checks the day and month fields of a debt's period and places daily, ten-day and fortnightly
 * periods within the declaration's period, adding pendencies to the run held by the context. Days
 * and months are two-digit strings compared as text, which orders them as numbers only because
 * both sides are zero-padded.
 */
#include "RegrasPeriodoDebito.h"

#include "ContextoDebitos.h"
#include "ExecucaoVerificacao.h"
#include "PeriodoDebito.h"

#include <QDate>

namespace {

const QString Invalido = QStringLiteral("001230");

// Maps a two-digit day to its ten-day ordinal: "10" gives "01", "15" gives "02", "31" gives "03".
QString decendio(const QString& dia)
{
    if (dia <= QLatin1String("10"))
        return QStringLiteral("01");
    return dia <= QLatin1String("20") ? QStringLiteral("02") : QStringLiteral("03");
}

QString quinzena(const QString& dia)
{
    return dia <= QLatin1String("15") ? QStringLiteral("01") : QStringLiteral("02");
}

} // namespace

QString ConfereDiaPeriodo(const QString& dia)
{
    return dia >= QLatin1String("01") && dia <= QLatin1String("31") ? QString() : Invalido;
}

QString ConfereMesDiaPeriodo(const QString& mes, const QString& dia)
{
    if (mes.isEmpty())
        return Invalido;
    // Days are compared as text, so "31" in April fails, while "00" passes for every month.
    if (dia > QLatin1String("30") && NaLista(mes, QLatin1StringView("04 06 09 11")))
        return Invalido;
    if (dia > QLatin1String("29") && mes == QLatin1String("02"))
        return Invalido;
    return {};
}

bool MesSemQuintaSemana(ContextoDebitos& c, const QString& primeiroDia)
{
    const QDate primeiro = QDate::fromString(primeiroDia, Qt::ISODate);
    if (!primeiro.isValid())
        return false;
    // month() % 12 + 1 wraps December to "01"; March gives "04".
    c.e.ProximoMesPendencia = c.nomeMes(QString::number(primeiro.month() % 12 + 1).rightJustified(2, u'0'));
    // Unlike the debt sheet, a month starting on Saturday counts here only
    // as a February of a year divisible by four.
    if (primeiro.dayOfWeek() == Qt::Saturday)
        return primeiro.month() == 2 && primeiro.year() % 4 == 0;
    return PeriodoDebito::SemQuintaSemana(primeiro.year(), primeiro.month());
}

void VerificaCamposPeriodo(ContextoDebitos& c, const DadosDebito& d)
{
    const bool comDia = NaLista(d.periodicidade, QLatin1StringView("Q X S D"));
    // Periodicities Q, X, S and D need a day from 01 to 31, and any other needs "00". Both checks
    // can add 001230, so one debt may get it twice.
    if (comDia ? !ConfereDiaPeriodo(d.dia).isEmpty() : d.dia != QLatin1String("00"))
        c.e.adiciona(Invalido);
    if (!ConfereMesDiaPeriodo(d.mes, d.dia).isEmpty())
        c.e.adiciona(Invalido);
}

void VerificaPeriodoDeclarado(ContextoDebitos& c, const DadosDebito& d)
{
    const QString mesFinal = c.periodoFinal.mid(2, 2);
    const QString diaFinal = c.periodoFinal.left(2);
    QString inicio = c.mesDeclaracao + c.diaInicial;
    QString fim = mesFinal + diaFinal;
    if (d.periodicidade == QLatin1String("X")) {
        inicio = c.mesDeclaracao + decendio(c.diaInicial);
        fim = mesFinal + decendio(diaFinal);
    } else if (d.periodicidade == QLatin1String("Q")) {
        inicio = c.mesDeclaracao + quinzena(c.diaInicial);
        fim = mesFinal + quinzena(diaFinal);
    } else if (d.periodicidade != QLatin1String("D")) {
        return;
    }
    const QString valor = d.mes + d.dia;
    // For X with mesDeclaracao "03", diaInicial "01" and periodoFinal starting "2003" (day 20,
    // month 03), the window is "0301".."0302", so mes "03" with dia "03" gives 001260.
    if (valor < inicio || valor > fim)
        c.e.adiciona(QStringLiteral("001260"));
}
