/*
 * Keeps each widget's help subject as a dynamic property and finds it by walking up the parent
 * chain. The F1 filter hands the focused widget, else the active window, else the widget that got
 * the key, to the opener, which can resolve its subject with busca.
 */
#include "AjudaContexto.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
const char* const Propriedade = "contextoAjuda";
}

void AjudaContexto::define(QWidget* janela, int contexto)
{
    defineAssunto(janela, QString::number(contexto));
}

void AjudaContexto::defineAssunto(QWidget* widget, const QString& assunto)
{
    widget->setProperty(Propriedade, assunto);
}

QString AjudaContexto::busca(const QWidget* widget)
{
    // A window set with define(w, 2011) answers "2011" for any child that has no subject of its
    // own.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QString assunto = w->property(Propriedade).toString();
        if (!assunto.isEmpty())
            return assunto;
    }
    return {};
}

FiltroAjuda::FiltroAjuda(std::function<void(QWidget*)> abre, QObject* pai)
    : QObject(pai)
    , m_abre(std::move(abre))
{
}

bool FiltroAjuda::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1
        && objeto->isWidgetType()) {
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        m_abre(alvo ? alvo : static_cast<QWidget*>(objeto));
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}
