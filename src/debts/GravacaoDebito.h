#pragma once
// The checks run when a new debt is stored on a debt sheet, and the store.
#include "Aviso.h"
#include "DebitosDaDeclaracao.h"
#include "PeriodoDebito.h"
#include "Registros.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantMap>

// Fields named by a finding of the debt sheets.
namespace CampoDebito {
inline const QString Receita = QStringLiteral("Co_Receita");
inline const QString Ano = QStringLiteral("In_Ano_Apuracao");
inline const QString Periodo = QStringLiteral("In_Mes_Apuracao"); // period or quarter list, or the month text
inline const QString Dia = QStringLiteral("In_Dia_Apuracao");
inline const QString CNPJ = QStringLiteral("Nu_CNPJ");            // establishment or incorporation
inline const QString CEI = QStringLiteral("Nu_CEI");
}

// The entry panel of a debt sheet when Ok is pressed.
struct EntradaDebito {
    QString grupo;
    QString coReceita; // empty when no code is chosen
    QString periodicidade;
    int debitoSCP = 0;
    bool listaAnoHabilitada = false;
    QString ano;       // the year list's choice when it is enabled, else the fixed year
    bool listaPeriodoHabilitada = false;
    QString periodo;   // chosen item of the period list (B, U, E) or quarter list (T)
    QString mes;       // the month text
    QString dia;       // chosen Co_PaDia
    bool cnpjHabilitado = false;
    QString cnpj;      // the digits typed: 6 after the declarant's root, or 14
    bool ceiHabilitado = false;
    QString cei;
};

// Field checks of the establishment or incorporation CNPJ and of the CEI.
std::optional<Aviso> CriticaCNPJDebito(const RegistroDeclaracao& declaracao, const QString& grupo,
                                       const QString& digitos);
std::optional<Aviso> CriticaCEIDebito(const QString& cei);

// The period columns the entry gives as stored. The checks and the store
// below work it out from the entry; a caller that already has it (an import
// that reads the same period for many lines) passes it on.
PeriodoDebito::Apuracao ApuracaoDaEntrada(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao,
                                          const EntradaDebito& entrada);

// Every check of Ok in order; the first failure stops. Notices that do not
// stop (first week) are returned in avisos. The declaration's debts are
// those the database holds, or those given in existentes.
ResultadoCritica VerificaDebito(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao,
                                const EntradaDebito& entrada);
ResultadoCritica VerificaDebito(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao,
                                const EntradaDebito& entrada, const PeriodoDebito::Apuracao& apuracao,
                                DebitosDaDeclaracao& existentes);

// The DEBITO columns of the checked debt as a month debt; the incorporation
// CNPJ in its stored form.
QVariantMap ColunasDebito(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao, const EntradaDebito& entrada);
QVariantMap ColunasDebito(const RegistroDeclaracao& declaracao, const EntradaDebito& entrada,
                          const PeriodoDebito::Apuracao& apuracao);
// The empty instalment row ("0", no process) every debt but those of group 10 gets.
QSqlError CriaParcelamento(const QSqlDatabase& banco, const QString& grupo, qint64 idDebito);

// Stores the checked debt as a month debt with its empty instalment row (none
// for group 10), in one transaction; the new Id_Debito, or 0 with the reason in erro.
qint64 GravaDebito(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao, const EntradaDebito& entrada,
                   QSqlError* erro = nullptr);
// Who undoes the two rows of a store that fails halfway: the store itself
// (its own transaction, or a savepoint inside an open one), or a caller that
// undoes its whole open transaction when a store fails (an all-or-nothing
// import, which then spares a savepoint per debt).
enum class GuardaDebito { Propria, DoChamador };
// Stores a DEBITO row of the given columns with its instalment row, as
// GravaDebito does; shared by the month and previous-quarter debts.
qint64 InsereDebitoComParcelamento(const QSqlDatabase& banco, const QVariantMap& colunas, QSqlError* erro = nullptr,
                                   GuardaDebito guarda = GuardaDebito::Propria);
