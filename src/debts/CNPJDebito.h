#pragma once
// The CNPJ columns of a debt. An establishment (groups 03, 09) is stored as
// the 6 digits that follow the declarant's root; a group-10 incorporation by
// the code's kind of debt: kind 2 as those 6 digits, kind 1 as the whole CNPJ.
#include <QString>

// The revenue code that carries the CEI of a construction work, kept in
// the incorporation column.
bool ReceitaComCEI(const QString& coReceita);

// The whole CNPJ a stored or typed value stands for: 6 digits follow the
// declarant's root, any other value is taken as it is.
QString CNPJCompleto(const QString& cnpjDeclarante, const QString& digitos);

// The stored form of an incorporation CNPJ for the kind of debt
// (In_Debito_SCP) 1 or 2. A value with no such form (another root for
// kind 2, a length other than 6 or 14, another kind) is given back as it is,
// for the verification to report.
QString IncorporacaoGravada(const QString& cnpjDeclarante, int debitoSCP, const QString& digitos);
