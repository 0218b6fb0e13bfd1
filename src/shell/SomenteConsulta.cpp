#include "SomenteConsulta.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

void BloqueiaEdicao(QWidget* janela)
{
    for (auto* l : janela->findChildren<QLineEdit*>())
        l->setReadOnly(true);
    for (auto* t : janela->findChildren<QPlainTextEdit*>())
        t->setReadOnly(true);
    for (auto* t : janela->findChildren<QTextEdit*>())
        t->setReadOnly(true);
    for (auto* s : janela->findChildren<QAbstractSpinBox*>())
        s->setReadOnly(true);
    // Lists and boxes have no read-only state of their own; a combo box's
    // own line edit is made read-only above with the rest.
    for (auto* c : janela->findChildren<QComboBox*>())
        c->setEnabled(false);
    for (auto* b : janela->findChildren<QAbstractButton*>())
        if (b->isCheckable())
            b->setEnabled(false);
}
