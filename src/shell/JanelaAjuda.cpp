/*
 * Builds the help window: a text browser that reads qthelp pages through Ajuda, a toolbar with
 * back, forward and contents, and a tab widget holding the help engine's contents tree, keyword
 * index and full-text search. Every way of picking a page (a tree entry, an index keyword, a
 * search hit, the contents button or a call to mostra) ends in abre, which only sets the browser's
 * source, so history and the back/forward buttons follow every route alike. mostra also makes the
 * window modal whenever another modal window is open, so that window cannot cover it.
 */
#include "JanelaAjuda.h"

#include "Ajuda.h"
#include "ContextosAjuda.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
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
        // The browser's own link following is turned off so that the lambda below decides: help
        // pages stay in this view and any other link goes to the system's handler.
        setOpenLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            if (url.scheme() == QLatin1String("qthelp") || url.isRelative())
                setSource(url.isRelative() ? source().resolved(url) : url);
            else
                QDesktopServices::openUrl(url);
        });
    }

    // Everything a qthelp page refers to (the page itself, its style sheet, its images) is asked
    // for through here, so all of it is read out of the help file by m_ajuda; other schemes keep
    // QTextBrowser's default loading.
    QVariant loadResource(int tipo, const QUrl& nome) override
    {
        if (nome.scheme() == QLatin1String("qthelp"))
            return m_ajuda.conteudo(nome);
        return QTextBrowser::loadResource(tipo, nome);
    }

private:
    // Only a reference: the Ajuda object must outlive both this browser and its window.
    const Ajuda& m_ajuda;
};

JanelaAjuda::JanelaAjuda(const Ajuda& ajuda, QWidget* pai)
    : QWidget(pai, Qt::Window)
    , m_ajuda(ajuda)
    , m_navegador(new NavegadorAjuda(ajuda, this))
    , m_abas(new QTabWidget)
{
    // The back and forward actions start disabled, and the browser's backwardAvailable and
    // forwardAvailable signals enable them once there is history to move through.
    setWindowTitle(QStringLiteral("Ajuda - TAVO Mensal 3.6"));
    auto* barra = new QToolBar(this);
    QAction* voltar = barra->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Voltar"),
                                       m_navegador, &QTextBrowser::backward);
    voltar->setShortcut(QKeySequence::Back);
    QAction* avancar = barra->addAction(style()->standardIcon(QStyle::SP_ArrowForward),
                                        QStringLiteral("&Avançar"), m_navegador, &QTextBrowser::forward);
    avancar->setShortcut(QKeySequence::Forward);
    // The contents button opens the help's front page through mostra, just like any other help
    // request.
    barra->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("&Conteúdo"), this,
                     [this] { mostra(ContextoAjuda::Conteudo); });
    connect(m_navegador, &QTextBrowser::backwardAvailable, voltar, &QAction::setEnabled);
    connect(m_navegador, &QTextBrowser::forwardAvailable, avancar, &QAction::setEnabled);
    voltar->setEnabled(false);
    avancar->setEnabled(false);
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    // The contents, index and search widgets belong to the help engine held by Ajuda; addTab makes
    // the tab widget their parent.
    QHelpEngine& motor = m_ajuda.motor();
    QHelpContentWidget* sumario = motor.contentWidget();
    sumario->setObjectName(QStringLiteral("sumarioAjuda"));
    // A click in the contents tree gives a page URL, which abre shows.
    connect(sumario, &QHelpContentWidget::linkActivated, this, &JanelaAjuda::abre);
    m_abas->addTab(sumario, QStringLiteral("C&onteúdo"));
    m_abas->addTab(criaIndice(), QStringLiteral("Í&ndice"));
    m_abas->addTab(criaPesquisa(), QStringLiteral("&Pesquisar"));

    auto* divisao = new QSplitter;
    divisao->addWidget(m_abas);
    divisao->addWidget(m_navegador);
    // Only the browser grows when the window is resized; the two panes start at 260 and 640 pixels
    // wide.
    divisao->setStretchFactor(1, 1);
    divisao->setSizes({260, 640});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(barra);
    layout->addWidget(divisao);
    resize(960, 620);
}

// Builds the index tab: typing filters the keywords as you type, Enter opens the selected one, and
// a keyword that links to several pages opens the first of them.
QWidget* JanelaAjuda::criaIndice()
{
    QHelpIndexWidget* indice = m_ajuda.motor().indexWidget();
    indice->setObjectName(QStringLiteral("indiceAjuda"));
    auto* procura = new QLineEdit;
    procura->setObjectName(QStringLiteral("procuraIndice"));
    procura->setClearButtonEnabled(true);
    auto* rotulo = new QLabel(QStringLiteral("&Digite a palavra-chave:"));
    // The label's buddy lets Alt+D move the focus to the search field.
    rotulo->setBuddy(procura);
    connect(procura, &QLineEdit::textChanged, indice, [indice](const QString& texto) { indice->filterIndices(texto); });
    connect(procura, &QLineEdit::returnPressed, indice, &QHelpIndexWidget::activateCurrentItem);
    connect(indice, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& pagina, const QString&) { abre(pagina.url); });
    connect(indice, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& paginas, const QString&) { abre(paginas.first().url); });
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(rotulo);
    layout->addWidget(procura);
    layout->addWidget(indice);
    return pagina;
}

QWidget* JanelaAjuda::criaPesquisa()
{
    QHelpSearchEngine* pesquisa = m_ajuda.motor().searchEngine();
    QHelpSearchQueryWidget* consulta = pesquisa->queryWidget();
    consulta->setObjectName(QStringLiteral("consultaAjuda"));
    QHelpSearchResultWidget* resultados = pesquisa->resultWidget();
    resultados->setObjectName(QStringLiteral("resultadosAjuda"));
    // The query widget only signals that a search was asked for; the search itself runs on the
    // text read back from that widget.
    connect(consulta, &QHelpSearchQueryWidget::search, pesquisa,
            [pesquisa, consulta] { pesquisa->search(consulta->searchInput()); });
    // A search hit's link is opened through abre, like the tree and the index.
    connect(resultados, &QHelpSearchResultWidget::requestShowLink, this, &JanelaAjuda::abre);
    // The index of the words is built once per help file, in the background.
    pesquisa->scheduleIndexDocumentation();
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(consulta);
    layout->addWidget(resultados);
    return pagina;
}

// The single point where a page is shown, so the back and forward history records every route in
// the same way.
void JanelaAjuda::abre(const QUrl& pagina)
{
    m_navegador->setSource(pagina);
}

void JanelaAjuda::keyPressEvent(QKeyEvent* evento)
{
    // Only a bare Escape closes the window; any other key, including Escape with a modifier, goes
    // to QWidget so shortcuts keep working.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void JanelaAjuda::mostra(const QString& contexto)
{
    abre(m_ajuda.pagina(contexto));
    // Asked for from a modal box, it must be modal too: that box would block
    // it and keep it under the main window.
    const QWidget* modal = QApplication::activeModalWidget();
    // Called while a modal dialog is open, the window becomes ApplicationModal; called with none
    // open, NonModal. The test modal != this stops the window, when it is already modal itself,
    // from keeping itself modal forever.
    const Qt::WindowModality modalidade = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    // Qt ignores a change of modality on a window that is visible, so the window is hidden first
    // and shown again below.
    if (modalidade != windowModality()) {
        hide();
        setWindowModality(modalidade);
    }
    // raise and activateWindow bring an already open help window in front of the main window and
    // give it the focus.
    show();
    raise();
    activateWindow();
}

// The page the browser shows now: the last one opened or reached through links, back or forward.
QUrl JanelaAjuda::paginaAtual() const
{
    return m_navegador->source();
}
