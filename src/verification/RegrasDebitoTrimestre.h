#pragma once
// The own rules of a previous-quarter debt: its code against the company's
// form of taxation and qualification.
class ContextoDebitos;
struct DadosDebito;

void VerificaDebitoTrimestre(ContextoDebitos& c, const DadosDebito& d);
