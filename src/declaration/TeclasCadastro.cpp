/*
 * Event filter that gives each registered field its typed key filtering and turns Enter, focus
 * changes and menu shortcuts into callbacks for the window. adiciona records a field's kind and
 * installs the filter. desliga removes the filter from every field and drops all callbacks, so
 * nothing calls into a window being destroyed. Keys not handled here go to EntregaTeclaFiltrada
 * with the field's kind.
 */
#include "TeclasCadastro.h"

#include "EntregaTecla.h"
#include "FiltraTecla.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool ehAtalhoMenu(const QKeyEvent* tecla)
{
    // A key counts as a menu shortcut when Ctrl is held and its control code is among the menu
    // shortcuts.
    return (tecla->modifiers() & Qt::ControlModifier)
        && Teclas::AtalhosMenu().contains(Teclas::CodigoControle(tecla->key()));
}

} // namespace

TeclasCadastro::TeclasCadastro(QObject* pai)
    : QObject(pai)
{
}

void TeclasCadastro::adiciona(QWidget* campo, const QString& tipo)
{
    m_tipos.insert(campo, tipo);
    campo->setContextMenuPolicy(Qt::NoContextMenu);
    campo->installEventFilter(this);
}

void TeclasCadastro::desliga()
{
    for (auto c = m_tipos.cbegin(); c != m_tipos.cend(); ++c)
        c.key()->removeEventFilter(this);
    m_tipos.clear();
    aoEnter = nullptr;
    aoEntrar = nullptr;
    aoSair = nullptr;
    antesDoAtalho = nullptr;
}

bool TeclasCadastro::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* campo = qobject_cast<QWidget*>(objeto);
    if (!campo || !m_tipos.contains(objeto))
        return QObject::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        // Focus that moves to another window or to a popup is not the user entering or leaving the
        // field, so no callback runs.
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason)
            return false;
        const auto& aviso = evento->type() == QEvent::FocusIn ? aoEntrar : aoSair;
        if (aviso)
            aviso(campo);
        return false;
    }
    case QEvent::ShortcutOverride: {
        // A menu shortcut goes to the menu even from a field that has a use for the key.
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (!ehAtalhoMenu(tecla))
            return false;
        if (antesDoAtalho)
            antesDoAtalho();
        // Taking the override while leaving it ignored keeps the field from claiming the key, so
        // Qt dispatches it as a shortcut instead of typing it.
        tecla->ignore();
        return true;
    }
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }

    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (Teclas::DescartaTeclaDescida(tecla->key(), tecla->modifiers()))
        return true;
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // When the window does not handle Enter, a synthetic Tab is sent to the field so the focus
        // moves on. Enter itself is consumed either way.
        if (!aoEnter || !aoEnter(campo)) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(campo, &tab);
        }
        return true;
    case Qt::Key_Escape:
    // These keys pass to the field and the dialog without filtering, so the dialog's own handling
    // of them is kept.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        break;
    }
    return EntregaTeclaFiltrada(objeto, *tecla, m_tipos.value(objeto), false, false, Teclas::AtalhosMenu());
}
