#pragma once
// The program's emblem, drawn to fill the widget.
#include <QWidget>

class Emblema : public QWidget {
    Q_OBJECT
public:
    explicit Emblema(QWidget* pai = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;
};
