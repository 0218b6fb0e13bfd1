#pragma once
// The summary of the declaration's debts by tax group (frmResumo): debts of
// the month (mode 1) or of the previous quarter (mode 2). Computed when it
// opens, written to WRESUMO, never typed.
#include <QWidget>

struct ContextoJanela;

class FichaResumo : public QWidget {
    Q_OBJECT
public:
    FichaResumo(const ContextoJanela& contexto, int modo);
};
