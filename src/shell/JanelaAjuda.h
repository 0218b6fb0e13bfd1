#pragma once
// The help window: pages of the help file with back, forward and contents.
#include <QWidget>

class Ajuda;
class NavegadorAjuda;

class JanelaAjuda : public QWidget {
    Q_OBJECT
public:
    explicit JanelaAjuda(const Ajuda& ajuda, QWidget* pai = nullptr);
    void mostra(int contexto);
    QUrl paginaAtual() const;

private:
    const Ajuda& m_ajuda;
    NavegadorAjuda* m_navegador;
};
