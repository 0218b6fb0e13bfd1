#pragma once
// A debt's value and balance: VerificaSaldoDebito (sheet 10 or 20),
// VerificaSaldoMes (sheet 17) and VerificaSaldoQuotas (sheets 26 to 28).
#include <QString>

class ContextoDebitos;
struct DadosDebito;

void VerificaSaldoDebito(ContextoDebitos& c, const DadosDebito& d, const QString& tipo);
void VerificaSaldoMes(ContextoDebitos& c, const DadosDebito& d);
void VerificaSaldoQuotas(ContextoDebitos& c, const DadosDebito& d);
