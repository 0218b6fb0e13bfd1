#pragma once
// Shown when the transmission program is not installed: where to get it and
// how the declaration is then sent.
#include "JanelaModal.h"

#include <functional>

class frmRecNet : public JanelaModal {
    Q_OBJECT
public:
    frmRecNet(std::function<void(const QString&)> abrePagina, QWidget* pai = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};
