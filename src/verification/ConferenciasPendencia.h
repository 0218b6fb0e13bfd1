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
// A DDMM day and month: "000040" unless the day exists in that month of the
// year ano (February by ano divisible by 4).
QString ConfereDiaMesPendencia(const QString& diaMes, const QString& ano);

// Kinds of the address and telephone checks.
enum class TipoContato { Endereco = 1, CaixaPostal = 2 };
enum class TipoLinha { Telefone = 1, Fax = 2 };

// "000550" blank, "000560" under 3 characters, "000570" digits only.
QString ConfereNomePendencia(const QString& nome);
// "000680" blank; "000670" (address) or "000730" (post-office box) when not
// 8 digits.
QString ConfereCEPPendencia(const QString& cep, TipoContato tipo);
// "000750" (telephone) or "000800" (fax) when given and not 2 to 4 digits.
QString ConfereDDDPendencia(const QString& ddd, TipoLinha tipo);
// "000760" (telephone) or "000810" (fax) when given and not 6 to 9 digits.
QString ConfereNumeroLinhaPendencia(const QString& numero, TipoLinha tipo);
// "000830" when given and too short, without "@" or without ".".
QString ConfereEmailPendencia(const QString& email);
// "001080" unless 11 digits, not all zeros, with both check digits right.
QString ConfereNumeroCPFPendencia(const QString& cpf);
