#pragma once
// The "Compensações" node shows both kinds of compensation of the debt, one
// sheet per tab; the other tab waits while one sheet is being edited.
#include <QTabWidget>

struct ContextoJanela;

class FichaCompensacoes : public QTabWidget {
    Q_OBJECT
public:
    explicit FichaCompensacoes(const ContextoJanela& contexto);

protected:
    void closeEvent(QCloseEvent* evento) override;
};
