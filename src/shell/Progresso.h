#pragma once
// What a long run reports while it works: verification, writing, import,
// backup and printing take it, so they run behind a window or headless.
#include <QString>

class Progresso {
public:
    virtual ~Progresso() = default;
    // Percent done, 0 to 100.
    virtual void avanca(double percentual) = 0;
    virtual void texto(const QString& texto) = 0;
    // Polled between steps; lets the window repaint and take the Cancel click.
    virtual bool cancelado() = 0;
};

// A headless run: reports go nowhere and nothing cancels.
class ProgressoNulo final : public Progresso {
public:
    void avanca(double) override {}
    void texto(const QString&) override {}
    bool cancelado() override { return false; }
};
