#pragma once
// The work table of the revenue codes a debt sheet offers.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

// Drops and rebuilds WTRIB with the group's codes of TRIBUTO whose In_KWD is
// "1" or "2", ordered by code, described as "2372-01 - name". False, with the
// reason in erro, when the table was not rebuilt (it is then left as it was).
bool RecriaWTRIB(const QSqlDatabase& banco, const QString& grupo, QSqlError* erro = nullptr);
// The same for a previous-quarter debt sheet: quarterly codes only, never
// variation 10, root 8972, 2089-02/09 or 5625-02/09.
bool RecriaWTRIBTrimAnterior(const QSqlDatabase& banco, const QString& grupo, QSqlError* erro = nullptr);
