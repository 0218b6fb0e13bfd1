#pragma once
// Field checks the rule families share. Each returns the message code of
// the failure, or "" when the value passes.
#include <QString>

// "000250" blank, "000020" not a valid CNPJ (14 digits, not all zeros,
// both check digits right).
QString ConfereCNPJPendencia(const QString& cnpj);
// Both CPF check digits right.
bool ConfereCPFPendencia(const QString& cpf);
// A DDMMAAAA date: "000040" when it is not a calendar date in that form.
QString ConfereDataPendencia(const QString& data);
