#pragma once
// The help window: the pages of the help file with back, forward and
// contents, and beside them the contents tree, the index and the search.
#include <QWidget>

class Ajuda;
class NavegadorAjuda;
class QLineEdit;
class QTabWidget;

class JanelaAjuda : public QWidget {
    Q_OBJECT
public:
    explicit JanelaAjuda(const Ajuda& ajuda, QWidget* pai = nullptr);
    void mostra(const QString& contexto);
    void mostra(int contexto) { mostra(QString::number(contexto)); }
    QUrl paginaAtual() const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QWidget* criaIndice();
    QWidget* criaPesquisa();
    void abre(const QUrl& pagina);

    const Ajuda& m_ajuda;
    NavegadorAjuda* m_navegador;
    QTabWidget* m_abas;
};
