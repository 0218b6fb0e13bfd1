#include "JanelaAjuda.h"

#include "Ajuda.h"

#include <QApplication>
#include <QDesktopServices>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

// Reads the pages and their style sheet from the help file.
class NavegadorAjuda : public QTextBrowser {
public:
    NavegadorAjuda(const Ajuda& ajuda, QWidget* pai)
        : QTextBrowser(pai)
        , m_ajuda(ajuda)
    {
        setOpenLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            if (url.scheme() == QLatin1String("qthelp") || url.isRelative())
                setSource(url.isRelative() ? source().resolved(url) : url);
            else
                QDesktopServices::openUrl(url);
        });
    }

    QVariant loadResource(int tipo, const QUrl& nome) override
    {
        if (nome.scheme() == QLatin1String("qthelp"))
            return m_ajuda.conteudo(nome);
        return QTextBrowser::loadResource(tipo, nome);
    }

private:
    const Ajuda& m_ajuda;
};

JanelaAjuda::JanelaAjuda(const Ajuda& ajuda, QWidget* pai)
    : QWidget(pai, Qt::Window)
    , m_ajuda(ajuda)
    , m_navegador(new NavegadorAjuda(ajuda, this))
{
    setWindowTitle(QStringLiteral("Ajuda - TAVO Mensal 3.6"));
    auto* barra = new QToolBar(this);
    QAction* voltar = barra->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Voltar"),
                                       m_navegador, &QTextBrowser::backward);
    voltar->setShortcut(QKeySequence::Back);
    QAction* avancar = barra->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                                        QStringLiteral("&Avançar"), m_navegador, &QTextBrowser::forward);
    avancar->setShortcut(QKeySequence::Forward);
    barra->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("&Conteúdo"), this,
                     [this] { mostra(0); });
    connect(m_navegador, &QTextBrowser::backwardAvailable, voltar, &QAction::setEnabled);
    connect(m_navegador, &QTextBrowser::forwardAvailable, avancar, &QAction::setEnabled);
    voltar->setEnabled(false);
    avancar->setEnabled(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra);
    layout->addWidget(m_navegador);
    resize(720, 560);
}

void JanelaAjuda::mostra(int contexto)
{
    m_navegador->setSource(m_ajuda.pagina(contexto));
    // Asked for from a modal box, it must be modal too: that box would block
    // it and keep it under the main window.
    const QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality modalidade = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    if (modalidade != windowModality()) {
        hide();
        setWindowModality(modalidade);
    }
    show();
    raise();
    activateWindow();
}

QUrl JanelaAjuda::paginaAtual() const
{
    return m_navegador->source();
}
