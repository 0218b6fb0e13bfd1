#pragma once
// Runs a step once a window has really been painted: the start-up shows the
// main window first and does its slow database work after. With
// TAVO_MARCA_PINTURA set, MarcaInicio announces the start-up's moments on
// stdout for the start-up bench (whose bare program uses the same marks).
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <utility>

inline bool MarcasPedidas()
{
    return qEnvironmentVariableIsSet("TAVO_MARCA_PINTURA");
}

inline void MarcaInicio(const char* momento)
{
    if (!MarcasPedidas())
        return;
    std::puts(momento);
    std::fflush(stdout);
}

class PrimeiraPintura : public QObject {
public:
    PrimeiraPintura(QWidget& janela, std::function<void()> depois) : m_janela(janela), m_depois(std::move(depois))
    {
        qApp->installEventFilter(this);
        // A window that is never exposed (covered, on another desktop) is
        // never painted: the step runs anyway, a little later.
        QTimer::singleShot(EsperaMaximaMs, this, [this] { executa(); });
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Paint && objeto->isWidgetType()
            && static_cast<QWidget*>(objeto)->window() == &m_janela) {
            qApp->removeEventFilter(this);
            // Queued: the painted window reaches the screen first.
            QTimer::singleShot(0, this, [this] { executa(); });
        }
        return false;
    }

private:
    static constexpr int EsperaMaximaMs = 1000;

    void executa()
    {
        if (!m_depois)
            return;
        qApp->removeEventFilter(this);
        const std::function<void()> depois = std::exchange(m_depois, nullptr);
        depois();
    }

    QWidget& m_janela;
    std::function<void()> m_depois;
};
