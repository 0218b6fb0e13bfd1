#pragma once
// "Copiar também os débitos": asked once the company's data are to be copied
// into a new declaration; the month debts come with their values zeroed or kept.
#include "JanelaModal.h"

class QCheckBox;
class QRadioButton;

class frmCopiaDebitos : public JanelaModal {
    Q_OBJECT
public:
    explicit frmCopiaDebitos(const QString& origem, QWidget* pai = nullptr);

    bool copiarDebitos() const;
    bool manterValores() const;

private:
    QCheckBox* chkCopiarDebitos;
    QRadioButton* optZerados;
    QRadioButton* optManter;
};
