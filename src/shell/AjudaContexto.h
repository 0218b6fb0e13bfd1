#pragma once
// Help context numbers of windows, and the F1 key that opens them.
#include <QObject>
#include <functional>

class QWidget;

namespace AjudaContexto {
void define(QWidget* janela, int contexto);
// The context of the widget or of the nearest parent that has one; -1 when none has.
int busca(const QWidget* widget);
}

// Catches F1 anywhere in the program and hands the widget with the focus
// (or the active window) to the help opener.
class FiltroAjuda : public QObject {
    Q_OBJECT
public:
    explicit FiltroAjuda(std::function<void(QWidget*)> abre, QObject* pai = nullptr);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::function<void(QWidget*)> m_abre;
};
