#pragma once
// The real message presenter: a message box titled with the application
// title, its buttons and icon taken from the style value.
#include "Mensagens.h"

class QWidget;

class ApresentadorQt : public ApresentadorMensagens {
public:
    explicit ApresentadorQt(QWidget* pai = nullptr)
        : m_pai(pai)
    {
    }
    void setPai(QWidget* pai) { m_pai = pai; }
    int mostra(const QString& codigo, const QString& texto, int estilo, const QString& titulo) override;

private:
    QWidget* m_pai;
};
