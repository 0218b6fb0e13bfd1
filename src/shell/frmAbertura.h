#pragma once
// The splash window: the emblem shrinks away one second after it appears; a
// click or a key closes it at the next step.
#include <QDialog>

class Emblema;
class QTimer;

class frmAbertura : public QDialog {
    Q_OBJECT
public:
    explicit frmAbertura(QWidget* pai = nullptr);

protected:
    void showEvent(QShowEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void passo();
    int pixels(qreal twips) const;

    Emblema* m_emblema;
    QTimer* m_reducao;
    QRectF m_emblemaTwips;
    bool m_interrompido = false;
};
