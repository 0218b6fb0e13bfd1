#pragma once
// The period of a debt against its periodicity and against the
// declaration's period.
#include <QString>

class ContextoDebitos;
struct DadosDebito;

// A day of a daily, weekly, ten-day or fortnightly period: "001230" unless
// "01".."31".
QString ConfereDiaPeriodo(const QString& dia);
// "001230" for an empty month or a day past the month's end.
QString ConfereMesDiaPeriodo(const QString& mes, const QString& dia);
// primeiroDia is "AAAA-MM-01". True when the month has no fifth week; sets
// ProximoMesPendencia to the following month's name. False for no date.
bool MesSemQuintaSemana(ContextoDebitos& c, const QString& primeiroDia);

// 001230 for each failure of the day and month.
void VerificaCamposPeriodo(ContextoDebitos& c, const DadosDebito& d);
// 001260 for a daily, ten-day or fortnightly period outside the declaration's.
void VerificaPeriodoDeclarado(ContextoDebitos& c, const DadosDebito& d);
