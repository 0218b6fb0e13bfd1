/*
 * Main MDI window. Menu items go into m_itens under a command name and toolbar buttons into
 * m_botoes under a position number, and the Habilita* methods look them up there. Menu and toolbar
 * commands go through executaComando, executaSemDeclaracao or executaSobreDeclaracao: each
 * confirms the field being typed in, closes or freezes the sheets, disables the menus, runs the
 * window registered under that name in RegistroComandos, then sets the enabled state again from
 * the number of declarations in the database. The callbacks placed in EstadoPrograma::tela are set
 * in the constructor and cleared in the destructor. Carrega must succeed before the menus are
 * enabled and help exists.
 */
#include "MDITavo.h"

#include "Ajuda.h"
#include "AjudaContexto.h"
#include "ContextosAjuda.h"
#include "Banco.h"
#include "DebitoCorrente.h"
#include "EstadoMenus.h"
#include "EstadoPrograma.h"
#include "Identificacao.h"
#include "Impressora.h"
#include "Inicializacao.h"
#include "JanelaAjuda.h"
#include "Mensagens.h"
#include "PainelNavegacao.h"
#include "PainelRebaixado.h"
#include "RegistroFichas.h"
#include "Servicos.h"
#include "TravaDeclaracao.h"
#include "frmAbertura.h"
#include "frmSobre.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

namespace {

constexpr int AtrasoAberturaMs = 200;
constexpr int LarguraPainelNavegacao = 300;

// Sends a press and a release straight to the widget, so its own key handling, such as committing
// its text on Enter, runs as if the key had been typed.
void enviaTecla(QWidget* alvo, int tecla)
{
    QKeyEvent pressiona(QEvent::KeyPress, tecla, Qt::NoModifier);
    QKeyEvent solta(QEvent::KeyRelease, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(alvo, &pressiona);
    QCoreApplication::sendEvent(alvo, &solta);
}

// The widgets in which Enter confirms text that was typed.
bool campoDigitavel(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

} // namespace

MDITavo::MDITavo(EstadoPrograma& estado, Mensageiro& mensagens, Servicos& servicos, const RegistroFichas& fichas,
                 RegistroComandos& comandos, QWidget* pai)
    : QMainWindow(pai)
    , m_estado(estado)
    , m_mensagens(mensagens)
    , m_servicos(servicos)
    , m_comandos(comandos)
    , m_area(new QMdiArea(this))
    , m_painel(nullptr)
    , m_lblCnpj(PainelRebaixado(QStringLiteral("lblCnpj"), {}, this))
    , m_lblmofg(PainelRebaixado(QStringLiteral("lblmofg"), {}, this))
    , m_lblRazao(PainelRebaixado(QStringLiteral("lblRazao"), {}, this))
    , m_timerAbertura(new QTimer(this))
{
    setObjectName(QStringLiteral("MDITavo"));
    // Built after m_area because the panel takes it by reference; the panel stays hidden until a
    // declaration is shown.
    m_painel = new PainelNavegacao(estado, mensagens, servicos, fichas, *m_area, this);
    m_painel->setObjectName(QStringLiteral("picTreeView"));
    m_painel->setFixedWidth(LarguraPainelNavegacao);
    m_painel->hide();

    auto* centro = new QWidget(this);
    auto* layout = new QHBoxLayout(centro);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_painel);
    layout->addWidget(m_area, 1);
    setCentralWidget(centro);
    m_area->setBackground(palette().brush(QPalette::Dark));

    criaMenus();
    criaBarra();
    // Shown before its load step opens the database: until then nothing runs.
    setWindowTitle(TituloAplicacao);
    // Menus and toolbar stay disabled until Carrega enables them.
    habilitaBarras(false);

    // F6 takes the keyboard from a sheet back to the navigation tree.
    auto* irParaArvore = new QAction(this);
    irParaArvore->setShortcut(QKeySequence(Qt::Key_F6));
    // F6 does nothing while the panel is hidden or disabled.
    connect(irParaArvore, &QAction::triggered, this, [this] {
        if (m_painel->isVisible() && m_painel->isEnabled())
            m_painel->FocaArvore();
    });
    addAction(irParaArvore);

    // "Sobre" is registered here so that rodaJanela finds it; it returns false because the About
    // window chooses nothing.
    m_comandos.registra(QStringLiteral("Sobre"), [](const ContextoJanela& contexto) {
        frmSobre(contexto.servicos.abrePagina, contexto.pai).exec();
        return false;
    });

    m_timerAbertura->setSingleShot(true);
    m_timerAbertura->setInterval(AtrasoAberturaMs);
    // The opening window is shown modally from the event loop, AtrasoAberturaMs after
    // AgendaAbertura starts the timer.
    connect(m_timerAbertura, &QTimer::timeout, this, [this] {
        frmAbertura abertura(this);
        abertura.exec();
    });

    // These callbacks point at this window; the destructor clears them so that the shared state
    // never calls a window that no longer exists.
    m_estado.tela.habilitaNavegacao = [this](bool habilita) { HabilitaNavegacao(habilita); };
    m_estado.tela.devolveFocoNavegacao = [this] { m_painel->DevolveFoco(); };
    // The filter is installed on the whole application, so a help request from any widget reaches
    // ajudaDoFoco, which looks for the widget's own context first.
    qApp->installEventFilter(new FiltroAjuda([this](QWidget* alvo) { ajudaDoFoco(alvo); }, this));
}

MDITavo::~MDITavo()
{
    m_estado.tela.habilitaNavegacao = nullptr;
    m_estado.tela.devolveFocoNavegacao = nullptr;
}

QAction* MDITavo::criaItem(QMenu* menu, const QString& comando, const QString& texto, const QKeySequence& atalho,
                           std::function<void()> acao)
{
    // The item's object name is "mnu" plus the command name; m_itens is keyed by the same name, so
    // the toolbar and the Habilita* methods can find it, and a repeated name replaces the earlier
    // entry.
    QAction* item = menu->addAction(texto, this, std::move(acao));
    item->setObjectName(QStringLiteral("mnu") + comando);
    item->setShortcut(atalho);
    m_itens.insert(comando, item);
    return item;
}

void MDITavo::criaMenus()
{
    // Returns a factory: each lambda it returns keeps its own copy of nome and exigeImpressora, so
    // one helper serves several items.
    auto sobreDeclaracao = [this](const QString& nome, bool exigeImpressora) {
        return [this, nome, exigeImpressora] {
            executaComando({nome, true, false, false, exigeImpressora});
        };
    };

    QMenu* declaracao = menuBar()->addMenu(QStringLiteral("&Declaração"));
    criaItem(declaracao, QStringLiteral("Nova"), QStringLiteral("&Nova..."), QKeySequence(Qt::CTRL | Qt::Key_N),
             [this] { executaComando({QStringLiteral("Nova"), false, false, true, false}); });
    criaItem(declaracao, QStringLiteral("Abrir"), QStringLiteral("&Abrir..."), QKeySequence(Qt::CTRL | Qt::Key_A),
             [this] { executaComando({QStringLiteral("Abrir"), false, false, true, false}); });
    criaItem(declaracao, QStringLiteral("Importar"), QStringLiteral("I&mportar..."),
             QKeySequence(Qt::CTRL | Qt::Key_M), [this] { executaSemDeclaracao(QStringLiteral("Importar")); });
    criaItem(declaracao, QStringLiteral("Situacao"), QStringLiteral("&Situação das Declarações..."),
             QKeySequence(Qt::CTRL | Qt::Key_D),
             [this] { executaComando({QStringLiteral("Situacao"), false, false, true, false}); });
    declaracao->addSeparator();
    criaItem(declaracao, QStringLiteral("Fechar"), QStringLiteral("&Fechar"), QKeySequence(Qt::CTRL | Qt::Key_F),
             [this] { fechar(); });
    declaracao->addSeparator();
    criaItem(declaracao, QStringLiteral("Excluir"), QStringLiteral("&Excluir..."), QKeySequence(Qt::CTRL | Qt::Key_E),
             [this] { executaComando({QStringLiteral("Excluir")}); });
    declaracao->addSeparator();
    criaItem(declaracao, QStringLiteral("Verificar"), QStringLiteral("Verificar &Pendências"),
             QKeySequence(Qt::CTRL | Qt::Key_P), [this] { executaSobreDeclaracao(QStringLiteral("Verificar")); });
    criaItem(declaracao, QStringLiteral("Gravar"), QStringLiteral("&Gravar Declaração Para Entrega à ORX..."),
             QKeySequence(Qt::CTRL | Qt::Key_G),
             [this] { executaComando({QStringLiteral("Gravar"), true, true, false, false}); });
    declaracao->addSeparator();
    criaItem(declaracao, QStringLiteral("Transmitir"), QStringLiteral("Transmitir Via &Internet..."),
             QKeySequence(Qt::CTRL | Qt::Key_I), [this] { executaSemDeclaracao(QStringLiteral("Transmitir")); });
    declaracao->addSeparator();
    QMenu* imprimir = declaracao->addMenu(QStringLiteral("&Imprimir"));
    criaItem(imprimir, QStringLiteral("ImprimirDeclaracao"), QStringLiteral("Dec&laração..."),
             QKeySequence(Qt::CTRL | Qt::Key_L), sobreDeclaracao(QStringLiteral("ImprimirDeclaracao"), true));
    criaItem(imprimir, QStringLiteral("ImprimirRecibo"), QStringLiteral("Reci&bo..."),
             QKeySequence(Qt::CTRL | Qt::Key_B), sobreDeclaracao(QStringLiteral("ImprimirRecibo"), true));
    imprimir->addSeparator();
    criaItem(imprimir, QStringLiteral("ImprimirTabela"), QStringLiteral("&Tabela de Códigos"),
             QKeySequence(Qt::CTRL | Qt::Key_T), [this] { executaComando({QStringLiteral("ImprimirTabela")}); });
    criaItem(declaracao, QStringLiteral("ConfigurarImpressao"), QStringLiteral("&Configurar Impressão..."), {},
             [this] { configurarImpressao(); });
    declaracao->addSeparator();
    criaItem(declaracao, QStringLiteral("Sair"), QStringLiteral("Sai&r"), QKeySequence(Qt::CTRL | Qt::Key_R),
             [this] { sair(); });

    QMenu* ferramentas = menuBar()->addMenu(QStringLiteral("&Ferramentas"));
    criaItem(ferramentas, QStringLiteral("GravarCopia"), QStringLiteral("Gravar Cópia de &Segurança..."), {},
             [this] { executaComando({QStringLiteral("GravarCopia")}); });
    criaItem(ferramentas, QStringLiteral("RestaurarCopia"), QStringLiteral("&Restaurar Cópia de Segurança..."), {},
             [this] { executaComando({QStringLiteral("RestaurarCopia")}); });
    criaItem(ferramentas, QStringLiteral("Migrar"), QStringLiteral("Mi&grar Banco de Dados..."), {},
             [this] { executaComando({QStringLiteral("Migrar")}); });
    ferramentas->addSeparator();
    criaItem(ferramentas, QStringLiteral("ImportarPlanilha"), QStringLiteral("Importar &Planilha..."), {},
             [this, importa = sobreDeclaracao(QStringLiteral("ImportarPlanilha"), false)] {
                 // In read-only mode the import is refused with a message before anything is
                 // closed or run.
                 if (!recusaSomenteConsulta())
                     importa();
             });
    ferramentas->addSeparator();
    criaItem(ferramentas, QStringLiteral("Manutencao"), QStringLiteral("&Manutenção da Tabela de Códigos"), {},
             sobreDeclaracao(QStringLiteral("Manutencao"), false));

    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("&Ajuda"));
    criaItem(ajuda, QStringLiteral("Conteudo"), QStringLiteral("&Conteúdo"), {},
             [this] { MostraAjuda(contextoJanelaFrente()); });
    ajuda->addSeparator();
    QMenu* preenchimento = ajuda->addMenu(QStringLiteral("Instruções de &Preenchimento"));
    // These submenu actions are not put in m_itens, so no Habilita* method changes their enabled
    // state.
    const std::pair<QString, int> pastas[] = {{QStringLiteral("Pasta Cadastro"), ContextoAjuda::PastaCadastro},
                                              {QStringLiteral("Pasta Débitos / Créditos"), ContextoAjuda::PastaDebitos},
                                              {QStringLiteral("Pasta Trimestre Anterior"), ContextoAjuda::PastaTrimestreAnterior},
                                              {QStringLiteral("Pasta Resumo"), ContextoAjuda::PastaResumo}};
    for (const auto& [texto, contexto] : pastas)
        preenchimento->addAction(texto, this, [this, c = contexto] { MostraAjuda(c); });
    criaItem(ajuda, QStringLiteral("InstrucoesImportacao"), QStringLiteral("Instruções de &Importação"), {},
             [this] { MostraAjuda(ContextoAjuda::InstrucoesImportacao); });
    criaItem(ajuda, QStringLiteral("InstrucoesNavegacao"), QStringLiteral("Instruções de &Navegação"), {},
             [this] { MostraAjuda(ContextoAjuda::InstrucoesNavegacao); });
    ajuda->addSeparator();
    criaItem(ajuda, QStringLiteral("PaginaORX"), QStringLiteral("&Acesso à Página da ORX na Internet"), {},
             [this] { m_servicos.abrePagina(PaginaORX); });
    ajuda->addSeparator();
    criaItem(ajuda, QStringLiteral("Sobre"), QStringLiteral("&Sobre a TAVO Mensal 3.6"), {},
             [this] { executaComando({QStringLiteral("Sobre"), true, false, false, false}); });

    // The three top-level menus that HabilitaMenusPrincipais turns on and off as a whole.
    m_menusPrincipais = {declaracao, ferramentas, ajuda};
}

void MDITavo::criaBotao(int posicao, const QIcon& icone, const QString& dica, std::function<void()> acao)
{
    // The bar is found by its object name, so criaBarra must name it before adding buttons.
    QToolBar* barra = findChild<QToolBar*>(QStringLiteral("barraFerramentas"));
    QAction* botao = barra->addAction(icone, dica, this, std::move(acao));
    botao->setObjectName(QStringLiteral("botao%1").arg(posicao));
    botao->setToolTip(dica);
    m_botoes.insert(posicao, botao);
}

void MDITavo::criaBarra()
{
    auto* barra = addToolBar(QStringLiteral("Barra de ferramentas"));
    barra->setObjectName(QStringLiteral("barraFerramentas"));
    barra->setMovable(false);
    barra->setIconSize(QSize(24, 24));
    QStyle* s = style();
    barra->addSeparator();
    // Nova, Abrir and Situação trigger the menu item of the same name, so the button and the menu
    // run the same action.
    criaBotao(2, s->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Nova"),
              [this] { m_itens.value(QStringLiteral("Nova"))->trigger(); });
    criaBotao(3, s->standardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("Abrir"),
              [this] { m_itens.value(QStringLiteral("Abrir"))->trigger(); });
    criaBotao(4, s->standardIcon(QStyle::SP_DirClosedIcon), QStringLiteral("Fechar"), [this] { fechar(); });
    criaBotao(5, s->standardIcon(QStyle::SP_FileDialogContentsView),
              QStringLiteral("Verificar pendências da declaração corrente"),
              [this] { executaSobreDeclaracao(QStringLiteral("Verificar")); });
    // Saving from the toolbar goes through gravarBarra, which prefers a separately registered
    // "GravarBarra" window.
    criaBotao(6, s->standardIcon(QStyle::SP_DialogSaveButton),
              QStringLiteral("Gravar declaração corrente para entrega à ORX"), [this] { gravarBarra(); });
    barra->addSeparator();
    criaBotao(8, QIcon::fromTheme(QStringLiteral("document-print"), s->standardIcon(QStyle::SP_FileDialogDetailedView)),
              QStringLiteral("Imprimir declaração corrente"),
              [this] { executaSobreDeclaracao(QStringLiteral("ImprimirDeclaracaoCorrente")); });
    barra->addSeparator();
    criaBotao(10, s->standardIcon(QStyle::SP_DriveNetIcon), QStringLiteral("Transmitir declaração via Internet"),
              [this] { executaSemDeclaracao(QStringLiteral("Transmitir")); });
    criaBotao(11, s->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("Situação das declarações do mês"),
              [this] { m_itens.value(QStringLiteral("Situacao"))->trigger(); });
    barra->addSeparator();
    criaBotao(12, s->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Ajuda do programa"),
              [this] { MostraAjuda(contextoJanelaFrente()); });
    barra->addSeparator();
    criaBotao(14, s->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Sair do programa"),
              [this] { sair(); });

    // The identification labels become widget actions on the bar, hidden until MostraIdentificacao
    // shows them.
    for (QLabel* lbl : {m_lblCnpj, m_lblmofg, m_lblRazao}) {
        m_paineisIdentificacao.append(barra->addWidget(lbl));
        m_paineisIdentificacao.last()->setVisible(false);
    }
}

bool MDITavo::Carrega()
{
    // Cleared so that a later close from the window frame runs the checks in closeEvent again.
    m_fechando = false;
    setWindowTitle(TituloAplicacao);
    QApplication::setApplicationDisplayName(QString());
    m_painel->EsquecePosicao();
    // On failure the bars stay disabled and no Ajuda object is created.
    if (!CarregaPrincipal(m_estado, m_mensagens))
        return false;
    mostraTitulo();
    const QString colecao =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/TAVOMensal36.qhc");
    // The help file is looked for in the program folder, with its collection file in the cache
    // location; a new Ajuda is created on every successful load.
    m_ajuda = std::make_unique<Ajuda>(m_estado.PastaPrograma + '/' + NomeArquivoAjuda, colecao);
    restauraHabilitacao();
    habilitaBarras(true);
    return true;
}

void MDITavo::habilitaBarras(bool habilita)
{
    menuBar()->setEnabled(habilita);
    findChild<QToolBar*>(QStringLiteral("barraFerramentas"))->setEnabled(habilita);
}

void MDITavo::AgendaAbertura()
{
    m_timerAbertura->start();
}

void MDITavo::HabilitaMenusPrincipais(bool habilita)
{
    // Only the menu titles are disabled; each item keeps its own enabled state for when the menu
    // returns.
    for (QMenu* menu : std::as_const(m_menusPrincipais))
        menu->menuAction()->setEnabled(habilita);
}

void MDITavo::HabilitaBarraFerramentas(bool habilita)
{
    for (int posicao : BotoesBarra)
        m_botoes.value(posicao)->setEnabled(habilita);
}

void MDITavo::HabilitaNavegacao(bool habilita)
{
    // The panel receives both its own Habilita call and setEnabled.
    m_painel->Habilita(habilita);
    m_painel->setEnabled(habilita);
    for (int posicao : BotoesNavegacao)
        m_botoes.value(posicao)->setEnabled(habilita);
    HabilitaMenusPrincipais(habilita);
}

void MDITavo::HabilitaMenusSemDeclaracao(int quantidade)
{
    // Which items are enabled depends on how many declarations the database holds;
    // MenusSemDeclaracao returns the name and flag for each item.
    for (const Habilitacao& h : MenusSemDeclaracao(quantidade))
        m_itens.value(h.item)->setEnabled(h.habilitado);
}

void MDITavo::HabilitaBotoesSemDeclaracao(int quantidade)
{
    for (const auto& [posicao, habilitado] : BotoesSemDeclaracao(quantidade))
        m_botoes.value(posicao)->setEnabled(habilitado);
}

void MDITavo::HabilitaMenusDeclaracao()
{
    for (const Habilitacao& h : MenusDeclaracao())
        m_itens.value(h.item)->setEnabled(h.habilitado);
}

void MDITavo::HabilitaBotoesDeclaracao()
{
    for (const auto& [posicao, habilitado] : BotoesDeclaracao())
        m_botoes.value(posicao)->setEnabled(habilitado);
}

void MDITavo::restauraHabilitacao()
{
    // Counted again from the database on every call, so a command that created or deleted
    // declarations is taken into account.
    const int quantidade = ContaDeclaracoes(m_estado.BancoDados);
    HabilitaMenusSemDeclaracao(quantidade);
    HabilitaBotoesSemDeclaracao(quantidade);
}

bool MDITavo::existeJanelaFilha() const
{
    return !m_area->subWindowList().isEmpty();
}

void MDITavo::FechaJanelas()
{
    // The panel's trees are cleared only when at least one sheet is open.
    if (existeJanelaFilha())
        m_painel->LimpaArvores();
    m_area->closeAllSubWindows();
    LimpaIdentificacao();
    mostraTitulo();
    m_painel->hide();
    restauraHabilitacao();
}

void MDITavo::confirmaCampoDigitado()
{
    QMdiSubWindow* frente = m_area->activeSubWindow();
    QWidget* campo = frente && frente->widget() ? frente->widget()->focusWidget() : nullptr;
    // A button with the focus is skipped, since Enter would click it.
    if (campo && !qobject_cast<QAbstractButton*>(campo)) {
        enviaTecla(campo, Qt::Key_Return);
        // Runs the work that Enter started, such as a field saving its value, before the caller
        // goes on to close windows.
        QCoreApplication::processEvents();
    }
}

void MDITavo::ConfirmaCampoAtivo()
{
    QMdiSubWindow* frente = m_area->activeSubWindow();
    QWidget* campo = frente && frente->widget() ? frente->widget()->focusWidget() : nullptr;
    // An item view with the focus is left alone; a combo box gets two Tab presses instead of
    // Enter.
    if (!campo || qobject_cast<QAbstractItemView*>(campo))
        return;
    if (campoDigitavel(campo)) {
        enviaTecla(campo, Qt::Key_Return);
    } else if (qobject_cast<QComboBox*>(campo)) {
        enviaTecla(campo, Qt::Key_Tab);
        enviaTecla(campo, Qt::Key_Tab);
    }
    QCoreApplication::processEvents();
}

void MDITavo::MostraIdentificacao()
{
    const TextosIdentificacao t = MontaIdentificacao(m_estado.BancoDados, m_estado.DeclaracaoAtual);
    m_lblCnpj->setText(t.cnpj);
    m_lblCnpj->setToolTip(t.cnpj);
    m_lblmofg->setText(t.mes);
    m_lblmofg->setToolTip(t.mes);
    m_lblRazao->setText(t.razao);
    // The label shows t.razao, and its tooltip shows t.razaoCompleta.
    m_lblRazao->setToolTip(t.razaoCompleta);
    for (QAction* painel : std::as_const(m_paineisIdentificacao))
        painel->setVisible(true);
}

void MDITavo::LimpaIdentificacao()
{
    for (QLabel* lbl : {m_lblCnpj, m_lblmofg, m_lblRazao}) {
        lbl->clear();
        lbl->setToolTip(QString());
    }
    for (QAction* painel : std::as_const(m_paineisIdentificacao))
        painel->setVisible(false);
}

void MDITavo::mostraTitulo()
{
    QString titulo = TituloAplicacao;
    // For example "title - server text - somente consulta" when a server is set and the open
    // declaration is read-only.
    if (m_estado.Servidor)
        titulo += QStringLiteral(" - ") + m_estado.Servidor->texto();
    if (m_estado.Posse.somenteConsulta())
        titulo += QStringLiteral(" - somente consulta");
    setWindowTitle(titulo);
}

void MDITavo::MostraDeclaracao()
{
    mostraTitulo();
    MostraIdentificacao();
    HabilitaMenusDeclaracao();
    HabilitaBotoesDeclaracao();
    m_painel->show();
    m_painel->MostraDeclaracao();
}

bool MDITavo::rodaJanela(const QString& nome)
{
    // An unknown command name shows an information message and counts as nothing chosen.
    const ComandoJanela* janela = m_comandos.busca(nome);
    if (!janela) {
        m_mensagens.MensagemLiteral(Navegacao::TextoIndisponivel, Estilo::Informacao);
        return false;
    }
    // Returns what the registered window returns; executaComando reads that as whether a
    // declaration was chosen.
    return (*janela)(ContextoJanela{m_estado, m_mensagens, m_servicos, this});
}

bool MDITavo::confereImpressora()
{
    if (m_servicos.impressora.instalada())
        return true;
    m_mensagens.Mensagem(QStringLiteral("990401"), Estilo::Critico);
    return false;
}

void MDITavo::executaComando(const Comando& comando)
{
    // The printer is checked before anything is closed, so a refusal leaves the screen as it was.
    if (comando.exigeImpressora && !confereImpressora())
        return;
    m_estado.tela.ModoTela = QStringLiteral("Menu");
    confirmaCampoDigitado();
    FechaJanelas();
    HabilitaMenusPrincipais(false);
    HabilitaBarraFerramentas(false);

    // Each Guarda call is paired with the matching Restaura after the run, so the run can change
    // the current declaration, debt and quota and have them put back.
    if (comando.guardaDeclaracao)
        m_estado.GuardaDeclaracao();
    if (comando.guardaDebitoQuota) {
        m_estado.GuardaDebito();
        m_estado.GuardaQuota();
    }
    // A command on the open declaration keeps its mode; the others may
    // write other declarations.
    if (!comando.guardaDeclaracao)
        m_estado.Posse.permiteEscrita(m_estado.BancoDados);
    // Kept so that a change of declaration during the run can be seen afterwards.
    const qint64 aberta = m_estado.DeclaracaoAtual.IdDeclaracao;
    const bool escolheu = rodaJanela(comando.nome);
    if (comando.guardaDeclaracao)
        m_estado.RestauraDeclaracao();
    if (comando.guardaDebitoQuota) {
        m_estado.RestauraDebito();
        m_estado.RestauraQuota();
    }
    // A declaration chosen, created or deleted: no debt of the one before stays current.
    if ((escolheu && comando.abreCadastro) || m_estado.DeclaracaoAtual.IdDeclaracao != aberta)
        LimpaDebitoCorrente(m_estado);
    // The holding now follows whichever declaration is current after the run.
    m_estado.Posse.acompanha(m_estado.BancoDados, m_estado.DeclaracaoAtual.IdDeclaracao);

    HabilitaMenusPrincipais(true);
    restauraHabilitacao();
    if (escolheu && comando.abreCadastro)
        m_painel->PosicionaDadosCadastrais();
    // An id of 0 means no declaration is open, so the panel stays hidden and the mode stays
    // "Menu".
    if (m_estado.DeclaracaoAtual.IdDeclaracao != 0) {
        MostraDeclaracao();
        m_estado.tela.ModoTela = QStringLiteral("Edicao");
    }
}

void MDITavo::executaSemDeclaracao(const QString& nome)
{
    m_estado.tela.ModoTela = QStringLiteral("Menu");
    confirmaCampoDigitado();
    FechaJanelas();
    HabilitaMenusPrincipais(false);
    HabilitaBarraFerramentas(false);
    // The current declaration and debt are cleared and the holding set to id 0 before the run, so
    // these commands always start with no declaration.
    LimpaDeclaracao(m_estado.DeclaracaoAtual);
    LimpaDebitoCorrente(m_estado);
    m_estado.Posse.acompanha(m_estado.BancoDados, 0);
    rodaJanela(nome);
    m_estado.Posse.acompanha(m_estado.BancoDados, m_estado.DeclaracaoAtual.IdDeclaracao);
    HabilitaMenusPrincipais(true);
    restauraHabilitacao();
}

bool MDITavo::recusaSomenteConsulta()
{
    if (!m_estado.Posse.somenteConsulta())
        return false;
    m_mensagens.Mensagem(QStringLiteral("990601"), Estilo::Informacao,
                         {DetentorDeclaracao(m_estado.BancoDados, m_estado.Posse.id())});
    return true;
}

void MDITavo::executaSobreDeclaracao(const QString& nome)
{
    // Needs an open sheet and a declaration that is not read-only. Unlike executaComando, it keeps
    // the sheets open and disables only the navigation.
    if (!existeJanelaFilha() || recusaSomenteConsulta())
        return;
    HabilitaNavegacao(false);
    m_estado.tela.ModoTela = QStringLiteral("Menu");
    ConfirmaCampoAtivo();
    rodaJanela(nome);
    m_estado.tela.ModoTela = QStringLiteral("Edicao");
    // Gives the keyboard back to the sheet in front once the window closes.
    if (QMdiSubWindow* frente = m_area->activeSubWindow())
        frente->widget()->setFocus();
    HabilitaNavegacao(true);
}

void MDITavo::gravarBarra()
{
    // The "GravarBarra" window is used when it is registered, otherwise "Gravar".
    const QString nome = m_comandos.existe(QStringLiteral("GravarBarra")) ? QStringLiteral("GravarBarra")
                                                                          : QStringLiteral("Gravar");
    executaComando({nome, true, true, false, false});
}

void MDITavo::fechar()
{
    m_estado.tela.ModoTela = QStringLiteral("Menu");
    confirmaCampoDigitado();
    FechaJanelas();
    // The panel's remembered position is dropped as well, so the next declaration does not reopen
    // where this one was left.
    m_painel->EsquecePosicao();
    LimpaDeclaracao(m_estado.DeclaracaoAtual);
    LimpaDebitoCorrente(m_estado);
    m_estado.Posse.acompanha(m_estado.BancoDados, 0);
    mostraTitulo();
}

void MDITavo::configurarImpressao()
{
    if (!confereImpressora())
        return;
    m_estado.tela.ModoTela = QStringLiteral("Menu");
    m_servicos.impressora.configura(this);
    m_estado.tela.ModoTela = QStringLiteral("Edicao");
}

void MDITavo::preparaSaida()
{
    m_estado.tela.ModoTela = QStringLiteral("Menu");
    // Set first so that the closeEvent triggered by close() below skips its checks.
    m_fechando = true;
    confirmaCampoDigitado();
    // Every other visible top-level window, such as the help window or a modeless dialog, is
    // closed as well.
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (janela != this && janela->isVisible())
            janela->close();
    FechaJanelas();
}

void MDITavo::sair()
{
    preparaSaida();
    close();
}

void MDITavo::closeEvent(QCloseEvent* evento)
{
    if (!m_fechando) {
        const EstadoTela& tela = m_estado.tela;
        // Closing is refused, with no message, while any of the debit, credit or quota screens is
        // in a state other than empty or "GRID" (any letter case); "grid" allows the close,
        // "Edicao" does not.
        for (const QString& estado : {tela.EstadoDebito, tela.EstadoCredito, tela.EstadoQuota}) {
            if (!estado.isEmpty() && estado.toUpper() != QLatin1String("GRID")) {
                evento->ignore();
                return;
            }
        }
        preparaSaida();
    }
    evento->accept();
}

QString MDITavo::contextoJanelaFrente() const
{
    const QMdiSubWindow* frente = m_area->activeSubWindow();
    const QString contexto = frente ? AjudaContexto::busca(frente->widget()) : QString();
    // When no sheet is open, or the sheet in front has no help context, the help's contents page
    // is used.
    return contexto.isEmpty() ? QString::number(ContextoAjuda::Conteudo) : contexto;
}

void MDITavo::ajudaDoFoco(QWidget* alvo)
{
    const QString contexto = AjudaContexto::busca(alvo);
    // The focused widget's own context wins; otherwise the context of the sheet in front is used.
    MostraAjuda(contexto.isEmpty() ? contextoJanelaFrente() : contexto);
}

void MDITavo::MostraAjuda(const QString& contexto)
{
    // Before Carrega succeeds there is no Ajuda, so help requests do nothing.
    if (!m_ajuda)
        return;
    // The window is created once, as a child of the main window, and reused after that.
    if (!m_janelaAjuda)
        m_janelaAjuda = new JanelaAjuda(*m_ajuda, this);
    m_janelaAjuda->mostra(contexto);
}

QAction* MDITavo::acao(const QString& comando) const
{
    // Returns null for a name that was never registered.
    return m_itens.value(comando);
}

QAction* MDITavo::botao(int posicao) const
{
    return m_botoes.value(posicao);
}
