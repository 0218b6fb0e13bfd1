#pragma once
// The About box.
#include <QDialog>

class frmSobre : public QDialog {
    Q_OBJECT
public:
    explicit frmSobre(QWidget* pai = nullptr);

protected:
    void showEvent(QShowEvent* evento) override;
};
