#include "PainelBotoes.h"

#include <QHBoxLayout>
#include <QPushButton>

QWidget* PainelBotoes(const QString& nome, QWidget* pai)
{
    auto* p = new QWidget(pai);
    p->setObjectName(nome);
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->addStretch();
    return p;
}

QPushButton* BotaoPainel(const QString& nome, const QString& texto, QWidget* painel)
{
    auto* b = new QPushButton(texto, painel);
    b->setObjectName(nome);
    // Enter on a focused button presses it, as Enter elsewhere moves to the next field.
    b->setAutoDefault(true);
    painel->layout()->addWidget(b);
    return b;
}
