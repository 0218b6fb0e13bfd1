#pragma once
// The demonstrative of the current debt's balance to pay
// (frmDemSaldoPagarDebito, and frmDemSaldoPagarDebitoCIDE with its
// deduction line), computed when it opens; nothing in it is typed.
#include <QWidget>

struct ContextoJanela;

class FichaDemonstrativo : public QWidget {
    Q_OBJECT
public:
    FichaDemonstrativo(const ContextoJanela& contexto, bool cide);
};
