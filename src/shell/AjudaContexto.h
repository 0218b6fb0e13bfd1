#pragma once
// Help contexts of windows, and the F1 key that opens them. A context is a
// keyword id of the help file: a window's number, or a subject such as the
// explanation of a pendency code (ContextosAjuda.h).
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace AjudaContexto {
void define(QWidget* janela, int contexto);
// A subject that follows what the widget shows (a list's current row).
void defineAssunto(QWidget* widget, const QString& assunto);
// The context of the widget or of the nearest parent that has one; empty when none has.
QString busca(const QWidget* widget);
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
