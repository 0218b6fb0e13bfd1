#pragma once
// For the start-up bench: with TAVO_MARCA_PINTURA set, a window's first paint
// is announced on stdout and the program ends right after it. The bench's
// bare program uses the same mark, so both are timed to the same moment.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

class MarcaPrimeiraPintura : public QObject {
public:
    explicit MarcaPrimeiraPintura(QWidget& janela) : m_janela(janela)
    {
        if (qEnvironmentVariableIsSet("TAVO_MARCA_PINTURA"))
            qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint && objeto->isWidgetType()
            && static_cast<QWidget*>(objeto)->window() == &m_janela) {
            qApp->removeEventFilter(this);
            // Queued: the painted window reaches the screen before the mark.
            QTimer::singleShot(0, qApp, [] {
                std::puts("primeira pintura");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget& m_janela;
};
