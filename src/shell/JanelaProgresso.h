#pragma once
// The progress window of a long run: a caption, a bar and "&Cancelar". The
// run starts 200 ms after the window appears, so the window is painted first,
// and the window closes when the run returns.
#include "JanelaModal.h"
#include "Progresso.h"

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class JanelaProgresso : public JanelaModal, public Progresso {
    Q_OBJECT
public:
    using Trabalho = std::function<void(Progresso&)>;

    JanelaProgresso(const QString& titulo, const QString& legenda, QWidget* pai = nullptr);

    // Shows the window modally and runs the work in it; false when cancelled.
    bool executa(Trabalho trabalho);
    // For a run that cannot stop halfway: no "&Cancelar", and Escape does nothing.
    void semCancelar();

    void avanca(double percentual) override;
    void texto(const QString& texto) override;
    bool cancelado() override;

    QProgressBar* barra() const { return m_barra; }
    QPushButton* cancelar() const { return m_cancelar; }

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;

private:
    void roda();

    QLabel* m_legenda;
    QProgressBar* m_barra;
    QPushButton* m_cancelar;
    Trabalho m_trabalho;
    bool m_iniciado = false;
    bool m_cancelado = false;
    bool m_cancelavel = true;
};
