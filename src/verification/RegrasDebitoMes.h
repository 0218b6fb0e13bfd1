#pragma once
// The own rules of a debt of the month: its CNPJ or CEI, group and code,
// period, the code against the company's data, and the incorporation.
class ContextoDebitos;
struct DadosDebito;

void VerificaDebitoMes(ContextoDebitos& c, const DadosDebito& d);
