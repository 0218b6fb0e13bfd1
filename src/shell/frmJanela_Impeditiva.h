#pragma once
// The notice shown in place of a sheet that may not be filled.
#include <QWidget>

struct ContextoJanela;
class QLabel;

class frmJanela_Impeditiva : public QWidget {
    Q_OBJECT
public:
    // tipo 1 to 4 (the kinds of AvisoDoTipo).
    frmJanela_Impeditiva(const ContextoJanela& contexto, int tipo);
    QString texto() const;

private:
    QLabel* m_lblTexto;
};
