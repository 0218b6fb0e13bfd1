#pragma once
// Which period fields a revenue code asks for on the debt sheets, and the
// period columns and printable period (No_PA) stored for a debt.
#include "Registros.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace PeriodoDebito {

// The sheet's period fields for a chosen code. A field that is not asked for
// stays empty and disabled.
struct CamposPeriodo {
    bool listaAno = false;       // the year is chosen from anos; else anos holds the fixed year
    QStringList anos;
    bool listaTrimestre = false; // quarterly variation 10: periodos holds the four quarters, usable once a year is chosen
    bool listaPeriodo = false;   // B, U, E: the ordinal list periodos replaces the month text
    QStringList periodos;
    bool textoMes = false;       // the month text shows the declaration month's name
    QString nomeMes;
    bool listaDia = false;       // D, S, X, Q: the day is chosen from dias (Co_PaDia)
    QStringList dias;
};

// Variation (digits 5-6) of a revenue code.
inline QString Variacao(const QString& coReceita) { return coReceita.mid(4, 2); }

// Codes of groups 01 and 05 with variation 10 (deferred tax of earlier periods)
// choose the year, and for T the quarter, from lists.
bool AnoEmLista(const QString& grupo, const QString& coReceita, const QString& periodicidade);

CamposPeriodo CamposPedidos(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao, const QString& grupo,
                            const QString& coReceita, const QString& periodicidade);

// What of a declaration the period fields and columns here depend on (its
// month, special situation and period days): declarations alike in it offer
// a code the same periods.
QString FatosDoPeriodo(const RegistroDeclaracao& declaracao);

// What the period fields show for a stored debt while the sheet browses:
// its year, the period chosen from a list (B, U, E, and T with a year list)
// and its day (D, S, X, Q); a field the code does not ask for stays empty.
struct PeriodoMostrado {
    QString ano;
    QString periodo;
    QString dia;
};
PeriodoMostrado PeriodoDoDebito(const RegistroDebito& debito);

// The quarter list after a year is chosen: up to the declaration month's
// quarter in the declaration's year, all four otherwise.
QStringList TrimestresDoAno(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao, const QString& ano);

// The month text shown for a stored debt: the month's name for M, D, S, X,
// Q, the quarter for T, nothing for the other periodicities.
QString TextoMes(const QSqlDatabase& banco, const QString& periodicidade, const QString& mes);

// The month's last day ("29" for February of a year divisible by 4, "31"
// without a month).
QString UltimoDiaPA(const QSqlDatabase& banco, const QString& mes, const QString& ano);

// Sunday to Wednesday, or Thursday in a month of fewer than 31 days, Friday
// in February, Saturday in a 28-day month: the month has no fifth week.
bool SemQuintaSemana(int ano, int mes);

// The period text without the year; mes is the month for D, S, X, Q, M and
// the ordinal for B, T, U, E.
QString MontaNoPA(const QSqlDatabase& banco, const QString& dia, const QString& mes, const QString& ano,
                  const QString& periodicidade);
// The stored No_PA: MontaNoPA trimmed, " / " and the year; the year alone for A.
QString NoPA(const QSqlDatabase& banco, const QString& dia, const QString& mes, const QString& ano,
             const QString& periodicidade);

// A No_PA in the form the pendency list sorts by: the month's number ahead of
// what precedes the month's name ("5º Dia / Janeiro / 2019" gives
// "015º Dia"); a text without a month name loses its year ("Janeiro / 2019"
// gives "Janeiro"); a text of one part stays as it is.
QString InvertePA(const QSqlDatabase& banco, const QString& noPA);

// The period columns of a debt as stored.
struct Apuracao {
    QString dia;
    QString mes;
    QString ano;
    QString trimestre;
    QString noPA;
};

// escolhido: the chosen item of the period list (B, U, E) or of the quarter
// list (T with a year list), empty otherwise; dia the chosen Co_PaDia.
Apuracao ApuracaoDebito(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao,
                        const QString& periodicidade, const QString& ano, const QString& escolhido,
                        const QString& dia);

} // namespace PeriodoDebito
