#include "AjudaContexto.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
const char* const Propriedade = "contextoAjuda";
}

void AjudaContexto::define(QWidget* janela, int contexto)
{
    janela->setProperty(Propriedade, contexto);
}

int AjudaContexto::busca(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(Propriedade);
        if (v.isValid())
            return v.toInt();
    }
    return -1;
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
