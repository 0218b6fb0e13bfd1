#pragma once
// The previous-quarter debts (IRPJ and CSLL balances paid in quotas): the
// quarter a declaration looks back to, the checks of a new one and its store.
#include "Aviso.h"
#include "Registros.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <optional>

// The quarter before the declaration's month: the 4th of the year before for
// January to March.
struct TrimestreAnterior {
    QString ano;
    int trimestre = 0;

    QString rotulo() const; // "4º Trimestre"
    QString mes() const;    // stored in In_Mes_Apuracao: "04"
};
TrimestreAnterior TrimestreAnteriorDe(const QString& mofg);

// The stored No_Pa: "2023/ 4º Trimestre".
QString NoPATrimAnterior(const QString& mofg);
// The period as the grid shows it: "2023 / 4º Trimestre".
QString PeriodoTrimAnteriorGrade(const QString& mofg);

// The checks of Ok after the field checks, in order: no code, the code
// already in the group (rows of SCP debts aside), conflicting codes.
std::optional<Aviso> VerificaTrimAnterior(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao,
                                          const QString& grupo, const QString& codigo);

// Stores the checked debt with its empty instalment row in one transaction;
// the new Id_Debito, or 0 with the reason in erro.
qint64 GravaDebitoTrimAnterior(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao, const QString& grupo,
                               const QString& codigo, QSqlError* erro = nullptr);
