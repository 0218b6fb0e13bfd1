#pragma once
// The demonstratives of the current previous-quarter debt: its balance after
// the quotas (frmDemSaldoDebitoTA) and its balance to pay after the
// instalment as well (frmDemSaldoPagarDebitoTA). Nothing in them is typed.
#include <QWidget>

struct ContextoJanela;

class FichaDemonstrativoTrimAnterior : public QWidget {
    Q_OBJECT
public:
    enum class Tipo { SaldoDebito, SaldoAPagar };

    FichaDemonstrativoTrimAnterior(const ContextoJanela& contexto, Tipo tipo);
};
