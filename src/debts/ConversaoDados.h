#pragma once
// Rows stored by earlier versions of the program, put once into the form the
// program stores now. Run at start-up; running it again changes nothing.
#include <QSqlDatabase>
#include <QSqlError>

// In one transaction: the empty instalment rows get process type "0"; the
// incorporation CNPJ of group-10 debts takes the stored form of its kind of
// debt (IncorporacaoGravada), rows that have none are left for the
// verification. The engine's error, none when all went well.
QSqlError ConverteDadosAntigos(const QSqlDatabase& banco);
