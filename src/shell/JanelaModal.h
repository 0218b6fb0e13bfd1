#pragma once
// A modal window placed by CentralizaForm the first time it is shown; later
// shows keep where the user moved it.
#include <QDialog>

class JanelaModal : public QDialog {
    Q_OBJECT
public:
    explicit JanelaModal(QWidget* pai = nullptr)
        : QDialog(pai)
    {
    }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    bool m_centrada = false;
};
