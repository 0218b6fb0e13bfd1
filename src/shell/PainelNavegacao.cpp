/*
 * Shows the declaration's folders as a column of buttons with a single tree under the chosen one,
 * and opens sheets from the tree nodes in the MDI area. The Navegacao node tables in m_nos hold
 * the rows and their visibility; sincronizaArvore builds and prunes the QTreeWidget items to
 * match, keyed by node number. A node click closes every open sheet, picks the group's debt,
 * recounts and relabels the group's nodes, then lets PreparaAbertura decide what opens. Sheets
 * call the public Atualiza and Rotulo methods back after changing debts or quotas. m_posicao keeps
 * the place that LimpaArvores records and MostraDeclaracao returns to.
 */
#include "PainelNavegacao.h"

#include "Banco.h"
#include "ComandosBanco.h"
#include "DebitoCorrente.h"
#include "EstadoPrograma.h"
#include "Ficha.h"
#include "RetornaDados.h"
#include "SomenteConsulta.h"
#include "Twips.h"
#include "frmJanela_Impeditiva.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

using namespace Navegacao;

namespace {

// Sizes in twips, turned into pixels with the widget's logical DPI in empilhaBotoes.
constexpr int EspacoBotaoArvoreTwips = 10;
constexpr int MargemBotoesAbaixoTwips = 375;
constexpr int MargemUltimaArvoreTwips = 130;
// The role on column 0 of each item that holds its key.
constexpr int PapelChave = Qt::UserRole;

// Node keys are "n" and the node's number.
QString chave(const QString& numero)
{
    // Node "12" gets the key "n12"; numeroDoItem drops the first character to get "12" back.
    return QStringLiteral("n") + numero;
}

QString numeroDoItem(const QTreeWidgetItem* item)
{
    return item->data(0, PapelChave).toString().mid(1);
}

// Maps the node number of an item and of its whole subtree to the item, so sincronizaArvore can
// tell which rows already have an item.
void coletaItens(QTreeWidgetItem* item, QHash<QString, QTreeWidgetItem*>& itens)
{
    itens.insert(numeroDoItem(item), item);
    for (int i = 0; i < item->childCount(); ++i)
        coletaItens(item->child(i), itens);
}

// Children first, then the item itself: every entry of the subtree leaves the map before its item
// is deleted, so no deleted pointer stays in it.
void descartaItens(QTreeWidgetItem* item, QHash<QString, QTreeWidgetItem*>& itens)
{
    for (int i = 0; i < item->childCount(); ++i)
        descartaItens(item->child(i), itens);
    itens.remove(numeroDoItem(item));
}

} // namespace

// Every possible folder gets its button and tree up front, all hidden; MostraDeclaracao shows only
// as many as the declaration has folders.
PainelNavegacao::PainelNavegacao(EstadoPrograma& estado, Mensageiro& mensagens, Servicos& servicos,
                                 const RegistroFichas& fichas, QMdiArea& area, QWidget* parent)
    : QWidget(parent)
    , m_estado(estado)
    , m_mensagens(mensagens)
    , m_servicos(servicos)
    , m_fichas(fichas)
    , m_area(area)
    , m_layout(new QVBoxLayout(this))
    , cmdTreeView(new QPushButton(this))
{
    m_layout->setSpacing(0);
    for (int i = 0; i < MaxPastas; ++i) {
        cmdForms[i] = new QPushButton(this);
        cmdForms[i]->setObjectName(QStringLiteral("cmdForms%1").arg(i));
        cmdForms[i]->hide();
        // Each lambda captures its own folder index, so one handler serves every button.
        connect(cmdForms[i], &QPushButton::clicked, this, [this, i] { cliquePasta(i); });

        QTreeWidget* arvore = new QTreeWidget(this);
        arvore->setObjectName(QStringLiteral("trvForms%1").arg(i));
        arvore->setHeaderHidden(true);
        // Long node names scroll sideways instead of being cut short.
        arvore->setTextElideMode(Qt::ElideNone);
        arvore->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        arvore->header()->setStretchLastSection(false);
        arvore->setExpandsOnDoubleClick(false);
        arvore->setContextMenuPolicy(Qt::NoContextMenu);
        // The filter turns Enter on a tree into a node click (see eventFilter).
        arvore->installEventFilter(this);
        arvore->hide();
        connect(arvore, &QTreeWidget::itemClicked, this, [this, i, arvore](QTreeWidgetItem* clicado) {
            // Acts only when the clicked item is the current one, so cliqueArvore reads the node
            // that was clicked.
            if (clicado == arvore->currentItem())
                cliqueArvore(i);
        });
        // Double clicks do not expand by themselves (see above); duploClique decides whether the
        // node opens.
        connect(arvore, &QTreeWidget::itemDoubleClicked, this, [this, i] { duploClique(i); });
        trvForms[i] = arvore;
    }
    // The tree button only passes the focus on; it has no face of its own.
    cmdTreeView->setObjectName(QStringLiteral("cmdTreeView"));
    cmdTreeView->setFlat(true);
    // A 1x1 flat button reached only by Tab: its FocusIn in eventFilter passes the focus to the
    // visible tree.
    cmdTreeView->setFixedSize(1, 1);
    cmdTreeView->setFocusPolicy(Qt::TabFocus);
    cmdTreeView->installEventFilter(this);
}

// --- Public interface -------------------------------------------------------

void PainelNavegacao::MostraDeclaracao()
{
    // Folders and node tables are rebuilt from the current declaration each time it is shown.
    m_pastas = MontaPastas(m_estado.DeclaracaoAtual);
    m_nos = MontaNos(m_estado.DeclaracaoAtual, nomeGrupo11());
    for (int i = 0; i < MaxPastas; ++i) {
        cmdForms[i]->setText(m_pastas.value(i));
        cmdForms[i]->setVisible(i < m_pastas.size());
    }
    // The counters come first: AtualizaNosGrupo reads them from m_estado to decide each group's
    // visibility.
    ContaDebitosGrupo(m_estado);
    ContaDebitosTrimAnterior(m_estado);
    for (const GrupoNavegacao& g : TabelaGrupos())
        Navegacao::AtualizaNosGrupo(m_nos[indicePasta(PastaDebitos)], g.codigo, m_estado);

    show();
    Habilita(true);
    // Keeps the remembered folder in range: a remembered 5 with three folders gives 2.
    const int pasta = qBound(0, m_posicao.pasta, int(m_pastas.size()) - 1);
    cmdForms[pasta]->setFocus();
    // Going back to the registration data opens folder 0 and skips the remembered node.
    if (m_posicao.voltaDadosCadastrais()) {
        cliquePasta(0);
        return;
    }
    cliquePasta(pasta);
    retornaAoLugar();
}

void PainelNavegacao::LimpaArvores()
{
    // Before the trees go, the current node's text, its parent's text and the current debt's group
    // are kept so MostraDeclaracao can come back to them.
    const int pasta = pastaVisivel();
    if (pasta >= 0) {
        const No* no = noDoItem(pasta, trvForms[pasta]->currentItem());
        const int pai = no ? IndiceNo(m_nos[pasta], no->pai) : -1;
        m_posicao.Lembra(pasta, no ? no->texto : QString(), pai >= 0 ? m_nos[pasta][pai].texto : QString(),
                         m_estado.DebitoAtual.GrupoTributo);
    }
    esvaziaArvores();
}

void PainelNavegacao::PosicionaDadosCadastrais()
{
    m_posicao.PosicionaDadosCadastrais();
}

void PainelNavegacao::EsquecePosicao()
{
    m_posicao.Esquece();
}

void PainelNavegacao::Habilita(bool habilita)
{
    for (QPushButton* b : cmdForms)
        b->setEnabled(habilita);
    for (QTreeWidget* t : trvForms)
        t->setEnabled(habilita && !t->isHidden());
    cmdTreeView->setEnabled(habilita);
}

void PainelNavegacao::DevolveFoco()
{
    const int pasta = pastaVisivel();
    // The button first, then cmdTreeView, whose FocusIn hands the focus to the visible tree.
    if (pasta >= 0)
        cmdForms[pasta]->setFocus();
    cmdTreeView->setFocus();
}

void PainelNavegacao::FocaArvore()
{
    // Only in the "Edicao" screen mode; elsewhere the focus is left where it is.
    if (m_estado.tela.ModoTela != QLatin1String("Edicao"))
        return;
    m_posicao.pastaClicada = qMax(0, pastaVisivel());
    DevolveFoco();
}

void PainelNavegacao::AtualizaNosGrupo(const QString& grupo)
{
    // Does nothing when the declaration has no "Débitos/Créditos" folder.
    const int pasta = indicePasta(PastaDebitos);
    if (pasta < 0)
        return;
    // Recount, set the table's visibility, then rebuild the shown tree and expand the group when
    // its nodes are visible.
    ContaDebitosGrupo(m_estado);
    Navegacao::AtualizaNosGrupo(m_nos[pasta], grupo, m_estado);
    aplicaVisibilidade(pasta, TextoGrupo(grupo, nomeGrupo11()));
}

void PainelNavegacao::AtualizaNosTrimAnterior(const QString& grupo)
{
    const int pasta = indicePasta(PastaTrimAnterior);
    if (pasta < 0)
        return;
    ContaDebitosTrimAnterior(m_estado);
    Navegacao::AtualizaNosTrimAnterior(m_nos[pasta], grupo, m_estado);
    // The quota nodes follow the current debt's quotas, not the group's debts.
    Navegacao::AtualizaNosQuotas(m_nos[pasta], TextoGrupoTrimAnterior(grupo),
                                 ContaQuotas(m_estado.BancoDados, m_estado.DebitoAtual.IdDebito) > 0);
    aplicaVisibilidade(pasta, TextoGrupoTrimAnterior(grupo));
}

void PainelNavegacao::AtualizaNosQuotas(const QString& nomeGrupo)
{
    const int pasta = indicePasta(PastaTrimAnterior);
    if (pasta < 0)
        return;
    // The quota nodes appear only when the current debt has at least one quota in the database.
    const bool temQuotas = ContaQuotas(m_estado.BancoDados, m_estado.DebitoAtual.IdDebito) > 0;
    // A faixa with fim 0 means the group is not in the table, so the tree is left as it is.
    if (Navegacao::AtualizaNosQuotas(m_nos[pasta], nomeGrupo, temQuotas).fim > 0)
        aplicaVisibilidade(pasta, nomeGrupo);
}

void PainelNavegacao::RotuloDebitoCorrente(const QString& grupo, const QString& texto, bool trimAnterior)
{
    const int pasta = indicePasta(trimAnterior ? PastaTrimAnterior : PastaDebitos);
    if (pasta < 0)
        return;
    // The group's root text: in "Trimestre Anterior" code "01" gives "IRPJ".
    const QString raiz = trimAnterior ? TextoGrupoTrimAnterior(grupo) : TextoGrupo(grupo, nomeGrupo11());
    // Only the current debt's group names a debt: a label left on another
    // group would name a debt that a click there no longer opens.
    const TabelaNos& nos = m_nos[pasta];
    // Each root's "Débito Corrente" child: the matching group gets the label, every other group
    // gets the plain text back; mudaTextoExibido skips a group without that child (index -1).
    for (int r = 0; r < nos.size(); ++r) {
        if (nos[r].filho)
            continue;
        const int corrente = IndiceNaFaixa(nos, FilhosDaRaiz(nos, r), TextoDebitoCorrente);
        mudaTextoExibido(pasta, corrente,
                         nos[r].texto.compare(raiz, Qt::CaseInsensitive) == 0 ? texto : TextoDebitoCorrente);
    }
    if (!trimAnterior)
        return;
    // The quota nodes follow the debt now current: its quotas, its current quota.
    AtualizaNosQuotas(raiz);
    // The quota label only when a quota is current and belongs to the debt now current.
    if (m_estado.QuotaAtual.IdQuota != 0 && m_estado.QuotaAtual.IdDebito == m_estado.DebitoAtual.IdDebito)
        RotuloQuotaCorrente(m_estado.QuotaAtual.NuQuota, raiz);
}

void PainelNavegacao::RotuloQuotaCorrente(const QString& nuQuota, const QString& nomeGrupo)
{
    const int pasta = indicePasta(PastaTrimAnterior);
    if (pasta < 0)
        return;
    const TabelaNos& nos = m_nos[pasta];
    const int r = IndiceRaiz(nos, nomeGrupo);
    if (r >= 0)
        mudaTextoExibido(pasta, IndiceNaFaixa(nos, FilhosDaRaiz(nos, r), TextoQuotaCorrente), RotuloQuota(nuQuota));
}

bool PainelNavegacao::AbreFicha(const QString& nomePasta, const QString& grupo, const QString& ficha)
{
    // Returns false when the folder is unknown, or when no shown node carries that sheet under
    // that group.
    const int pasta = indicePasta(nomePasta);
    // Without a sheet only the folder opens, with its first node clicked.
    if (ficha.isEmpty()) {
        cliquePasta(pasta);
        return pasta >= 0;
    }
    if (!mostraPasta(pasta))
        return false;
    // The group's nodes follow the current debt (its quotas in the previous quarter).
    if (!grupo.isEmpty() && m_pastas[pasta] == PastaTrimAnterior)
        AtualizaNosTrimAnterior(grupo);
    else if (!grupo.isEmpty())
        AtualizaNosGrupo(grupo);
    const TabelaNos& nos = m_nos[pasta];
    for (const No& no : nos) {
        // The first row in table order whose sheet and group match and that has a tree item; an
        // empty group matches rows outside any debt group.
        QTreeWidgetItem* alvo = no.ficha == ficha && grupoDoNo(pasta, no.numero) == grupo ? item(pasta, no.numero)
                                                                                         : nullptr;
        if (!alvo)
            continue;
        trvForms[pasta]->setCurrentItem(alvo);
        trvForms[pasta]->scrollToItem(alvo);
        trvForms[pasta]->setFocus();
        // Opens the node as a click would, with all its side effects on the current debt and
        // labels.
        cliqueArvore(pasta);
        return true;
    }
    return false;
}

int PainelNavegacao::pastaVisivel() const
{
    // mostraPasta empties every tree before showing one, so at most one is shown and the first
    // found is it.
    for (int i = 0; i < m_pastas.size(); ++i)
        if (!trvForms[i]->isHidden())
            return i;
    return -1;
}

// --- Events -----------------------------------------------------------------

bool PainelNavegacao::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == cmdTreeView && evento->type() == QEvent::FocusIn) {
        // The tree button hands the focus to the tree, selecting the node it was given.
        const int pasta = pastaVisivel();
        if (pasta >= 0) {
            // The node left by cliqueArvore for the button becomes current in the tree, and is
            // forgotten after one use.
            if (QTreeWidgetItem* alvo = item(pasta, m_noDoBotao))
                trvForms[pasta]->setCurrentItem(alvo);
            m_noDoBotao.clear();
            trvForms[pasta]->setFocus();
        }
        // The FocusIn still reaches the button.
        return false;
    }
    if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        for (int i = 0; i < MaxPastas; ++i) {
            // Enter on a tree is consumed and opens the current node.
            if (objeto == trvForms[i] && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
                cliqueArvore(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void PainelNavegacao::cliquePasta(int pasta)
{
    if (!mostraPasta(pasta))
        return;
    QTreeWidget* arvore = trvForms[pasta];
    // With no current node the first root is selected, so opening a folder also opens its first
    // node's sheet.
    if (!arvore->currentItem() && arvore->topLevelItemCount() > 0)
        arvore->setCurrentItem(arvore->topLevelItem(0));
    arvore->setFocus();
    cliqueArvore(pasta);
}

bool PainelNavegacao::mostraPasta(int pasta)
{
    // Rejects -1 from indicePasta and indices past the declaration's folders.
    if (pasta < 0 || pasta >= m_pastas.size())
        return false;
    const bool jaVisivel = !trvForms[pasta]->isHidden();
    // Switching folders closes every sheet and clears every tree before the new one is shown and
    // filled; the same folder is only brought up to date.
    if (!jaVisivel) {
        fechaFichas();
        esvaziaArvores();
        trvForms[pasta]->show();
        trvForms[pasta]->setEnabled(true);
        // The position counter of the newly shown tree starts again at 1.
        m_posicao.posicaoArvore = 1;
    }
    // The debt counts are re-read on every show so the group nodes follow debts changed while the
    // folder was hidden.
    if (m_pastas[pasta] == PastaDebitos) {
        ContaDebitosGrupo(m_estado);
        for (const GrupoNavegacao& g : TabelaGrupos())
            Navegacao::AtualizaNosGrupo(m_nos[pasta], g.codigo, m_estado);
    } else if (m_pastas[pasta] == PastaTrimAnterior) {
        ContaDebitosTrimAnterior(m_estado);
        // The previous quarter has only the groups "01" and "05".
        for (const QString& g : {QStringLiteral("01"), QStringLiteral("05")})
            Navegacao::AtualizaNosTrimAnterior(m_nos[pasta], g, m_estado);
    }
    if (jaVisivel)
        sincronizaArvore(pasta);
    else
        preencheArvore(pasta);
    // Reorders the buttons around the shown tree.
    empilhaBotoes(pasta);
    return true;
}

void PainelNavegacao::cliqueArvore(int pasta)
{
    QTreeWidget* arvore = trvForms[pasta];
    const No* no = noDoItem(pasta, arvore->currentItem());
    if (!no)
        return;
    const No clicado = *no; // the table may change below
    m_posicao.pastaClicada = pasta;
    // Every open sheet is closed before another opens.
    fechaFichas();
    m_posicao.posicaoAnterior = m_posicao.posicaoArvore;
    m_posicao.posicaoArvore = clicado.posicao;

    const QString grupo = grupoDoNo(pasta, clicado.numero);
    if (!grupo.isEmpty()) {
        const bool trimAnterior = m_pastas[pasta] == PastaTrimAnterior;
        const QString nomeGrupo = TextoRaiz(m_nos[pasta], clicado.numero);
        // Debt kind "1" for "Débitos/Créditos", "2" for "Trimestre Anterior".
        EscolheDebitoDoGrupo(m_estado, trimAnterior ? QStringLiteral("2") : QStringLiteral("1"), grupo);
        // Clicking another group collapses the group expanded before.
        if (!m_posicao.grupoExpandido.isEmpty() && m_posicao.grupoExpandido != nomeGrupo) {
            const int anterior = IndiceRaiz(m_nos[pasta], m_posicao.grupoExpandido);
            if (QTreeWidgetItem* i = anterior >= 0 ? item(pasta, m_nos[pasta][anterior].numero) : nullptr)
                i->setExpanded(false);
        }
        m_posicao.grupoExpandido = nomeGrupo;

        // Recounts and shows or hides the group's nodes: they appear with the
        // group expanded, or go away when it has no debts.
        if (trimAnterior)
            AtualizaNosTrimAnterior(grupo);
        else
            AtualizaNosGrupo(grupo);
        // A click on a group root expands it only when the group has debts.
        if (!clicado.filho && debitosDoGrupo(pasta, grupo) > 0)
            ExpandeGrupo(clicado.texto, pasta);
        const RegistroDebito& debito = m_estado.DebitoAtual;
        // The debt's label when a debt is current, the plain "Débito Corrente" otherwise.
        RotuloDebitoCorrente(grupo, debito.IdDebito != 0 ? RotuloDebito(debito, trimAnterior) : TextoDebitoCorrente,
                             trimAnterior);
    }

    // An expandable child opens, and its first child is handed to cmdTreeView so its FocusIn
    // selects that child in the tree.
    if (clicado.filho && clicado.expansivel) {
        if (QTreeWidgetItem* i = item(pasta, clicado.numero)) {
            i->setExpanded(true);
            if (i->childCount() > 0)
                m_noDoBotao = numeroDoItem(i->child(0));
            cmdTreeView->setFocus();
        }
    }
    abreFicha(clicado.ficha);
    // When exactly one sheet opened, the keyboard goes to it rather than to the tree.
    focaFichaUnica();
}

void PainelNavegacao::duploClique(int pasta)
{
    QTreeWidget* arvore = trvForms[pasta];
    QTreeWidgetItem* selecionado = arvore->currentItem();
    const No* no = noDoItem(pasta, selecionado);
    if (!no)
        return;
    const QString grupo = grupoDoNo(pasta, no->numero);
    // A node outside a group, or in a group without debts, stays closed.
    if (grupo.isEmpty() || debitosDoGrupo(pasta, grupo) == 0) {
        selecionado->setExpanded(false);
        return;
    }
    // In the previous quarter the node opens only when the current debt has quotas.
    if (m_pastas[pasta] == PastaTrimAnterior)
        selecionado->setExpanded(ContaQuotas(m_estado.BancoDados, m_estado.DebitoAtual.IdDebito) > 0);
    // On a child the expandable node just above it opens, with the focus then passed through
    // cmdTreeView.
    if (no->filho) {
        const No* acima = noDoItem(pasta, arvore->itemAbove(selecionado));
        if (acima && acima->expansivel) {
            item(pasta, acima->numero)->setExpanded(true);
            cmdTreeView->setFocus();
        }
    } else {
        selecionado->setExpanded(true);
    }
    focaFichaUnica();
}

void PainelNavegacao::abreFicha(const QString& ficha)
{
    if (ficha.isEmpty())
        return;
    // PreparaAbertura changes the current group, debt kind and NivelFicha before any window
    // exists.
    const Abertura abertura = PreparaAbertura(ficha, m_estado);
    if (abertura.atualizaGrupo)
        AtualizaNosGrupo(m_estado.DebitoAtual.GrupoTributo);
    // The deletion is tried again for as long as it fails and RepeteAposErro agrees to retry; the
    // previous-quarter nodes are then recounted either way.
    if (abertura.excluiTrimAnterior) {
        QSqlError erro;
        bool excluiu = false;
        do {
            excluiu = ExcluiDebitosTrimAnterior(m_estado.BancoDados, m_estado.DeclaracaoAtual.IdDeclaracao, &erro);
        } while (!excluiu && RepeteAposErro(m_mensagens, erro));
        AtualizaNosTrimAnterior(m_estado.DebitoAtual.GrupoTributo);
    }
    const ContextoJanela contexto{m_estado, m_mensagens, m_servicos, nullptr};
    // A blocking window wins over the sheet; a sheet that is not registered shows
    // TextoIndisponivel.
    if (abertura.bloqueio > 0)
        mostraJanela(new frmJanela_Impeditiva(contexto, abertura.bloqueio));
    else if (abertura.abre && !m_fichas.existe(ficha))
        m_mensagens.MensagemLiteral(TextoIndisponivel, Estilo::Informacao);
    else if (abertura.abre)
        mostraJanela(m_fichas.cria(ficha, contexto));
}

void PainelNavegacao::mostraJanela(QWidget* janela)
{
    if (!janela)
        return;
    // Sheets get this panel to call back; other windows have editing blocked when the declaration
    // is read-only.
    if (auto* ficha = qobject_cast<Ficha*>(janela))
        ficha->defineNavegador(this);
    else if (m_estado.Posse.somenteConsulta())
        BloqueiaEdicao(janela);
    QMdiSubWindow* sub = m_area.addSubWindow(janela, Qt::FramelessWindowHint);
    // Closing the subwindow deletes it with its widget.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
}

void PainelNavegacao::fechaFichas()
{
    m_area.closeAllSubWindows();
}

// Acts only when exactly one subwindow is visible; with none or several the focus stays.
void PainelNavegacao::focaFichaUnica()
{
    QMdiSubWindow* unica = nullptr;
    int abertas = 0;
    for (QMdiSubWindow* sub : m_area.subWindowList()) {
        if (sub->isVisible()) {
            unica = sub;
            ++abertas;
        }
    }
    if (abertas == 1) {
        m_area.setActiveSubWindow(unica);
        // The field the sheet chose keeps the keyboard; the sheet itself only
        // when it chose none.
        QWidget* ficha = unica->widget();
        QWidget* escolhido = ficha->focusWidget();
        (escolhido && ficha->isAncestorOf(escolhido) ? escolhido : ficha)->setFocus();
    }
}

// --- Trees ------------------------------------------------------------------

void PainelNavegacao::esvaziaArvores()
{
    for (QTreeWidget* t : trvForms) {
        t->clear();
        t->hide();
        t->setEnabled(false);
    }
    // The node handed to cmdTreeView belonged to a cleared tree, so it is dropped too.
    m_noDoBotao.clear();
}

void PainelNavegacao::preencheArvore(int pasta)
{
    trvForms[pasta]->clear();
    // Positions are numbered again from 1 in the order the items are created.
    m_proximaPosicao = 0;
    sincronizaArvore(pasta);
    if (m_pastas[pasta] == PastaDebitos) {
        // The tree is scrolled to the root of group "08" when the folder has it.
        const int cpmf = IndiceRaiz(m_nos[pasta], TextoGrupo(QStringLiteral("08"), nomeGrupo11()));
        if (QTreeWidgetItem* i = cpmf >= 0 ? item(pasta, m_nos[pasta][cpmf].numero) : nullptr)
            trvForms[pasta]->scrollToItem(i);
    }
}

// Walks the table in order: a hidden row loses its item and subtree, a shown row without an item
// gets one, and a child whose parent has no item is skipped.
void PainelNavegacao::sincronizaArvore(int pasta)
{
    QTreeWidget* arvore = trvForms[pasta];
    QHash<QString, QTreeWidgetItem*> itens;
    for (int i = 0; i < arvore->topLevelItemCount(); ++i)
        coletaItens(arvore->topLevelItem(i), itens);

    TabelaNos& nos = m_nos[pasta];
    for (int i = 0; i < nos.size(); ++i) {
        No& no = nos[i];
        QTreeWidgetItem* existente = itens.value(no.numero);
        if (!no.visivel) {
            if (existente) {
                descartaItens(existente, itens);
                delete existente;
            }
            continue;
        }
        QTreeWidgetItem* pai = no.filho ? itens.value(no.pai) : nullptr;
        if (existente || (no.filho && !pai))
            continue;
        // The index among siblings counts earlier rows of the same parent that have items: with
        // siblings A, B hidden and C, C goes in at index 1.
        int posicao = 0;
        for (int j = 0; j < i; ++j)
            if (nos[j].pai == no.pai && itens.contains(nos[j].numero))
                ++posicao;
        auto* novo = new QTreeWidgetItem(QStringList{no.textoExibido});
        novo->setData(0, PapelChave, chave(no.numero));
        if (pai)
            pai->insertChild(posicao, novo);
        else
            arvore->insertTopLevelItem(posicao, novo);
        // posicao records creation order, not the item's place among its siblings.
        no.posicao = ++m_proximaPosicao;
        itens.insert(no.numero, novo);
    }
}

void PainelNavegacao::aplicaVisibilidade(int pasta, const QString& textoRaiz)
{
    // A hidden or empty tree is left to preencheArvore when its folder is next shown.
    if (trvForms[pasta]->isHidden() || trvForms[pasta]->topLevelItemCount() == 0)
        return;
    sincronizaArvore(pasta);
    const int raiz = IndiceRaiz(m_nos[pasta], textoRaiz);
    if (raiz < 0)
        return;
    const Faixa filhos = FilhosDaRaiz(m_nos[pasta], raiz);
    // The group expands only when its first child row is visible.
    if (filhos.primeiro < filhos.fim && m_nos[pasta][filhos.primeiro].visivel)
        ExpandeGrupo(textoRaiz, pasta);
}

void PainelNavegacao::ExpandeGrupo(const QString& texto, int pasta)
{
    const TabelaNos& nos = m_nos[pasta];
    const int raiz = IndiceRaiz(nos, texto);
    if (raiz < 0)
        return;
    if (QTreeWidgetItem* i = item(pasta, nos[raiz].numero))
        i->setExpanded(true);
    const Faixa filhos = FilhosDaRaiz(nos, raiz);
    for (int j = filhos.primeiro; j < filhos.fim; ++j)
        if (nos[j].visivel && nos[j].expansivel)
            if (QTreeWidgetItem* i = item(pasta, nos[j].numero))
                i->setExpanded(true);
}

void PainelNavegacao::empilhaBotoes(int pasta)
{
    // Deleting the layout items leaves the widgets, which this panel keeps.
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);
    const qreal dpi = logicalDpiY();
    // The buttons up to the chosen folder sit above its tree, which takes the free height, the
    // rest below it.
    for (int i = 0; i <= pasta; ++i)
        m_layout->addWidget(cmdForms[i]);
    m_layout->addSpacing(TwipsParaPixels(EspacoBotaoArvoreTwips, dpi));
    m_layout->addWidget(trvForms[pasta], 1);
    for (int i = pasta + 1; i < m_pastas.size(); ++i)
        m_layout->addWidget(cmdForms[i]);
    m_layout->addWidget(cmdTreeView);
    // The bottom margin is smaller when the tree belongs to the last folder.
    const bool ultima = pasta == m_pastas.size() - 1;
    m_layout->setContentsMargins(
        0, 0, 0, TwipsParaPixels(ultima ? MargemUltimaArvoreTwips : MargemBotoesAbaixoTwips, dpi));
}

void PainelNavegacao::mudaTextoExibido(int pasta, int indice, const QString& texto)
{
    if (indice < 0)
        return;
    No& no = m_nos[pasta][indice];
    // Kept in the table too, so an item created later by sincronizaArvore carries the same text.
    no.textoExibido = texto;
    if (QTreeWidgetItem* i = item(pasta, no.numero))
        i->setText(0, texto);
}

// --- Lookups ----------------------------------------------------------------

int PainelNavegacao::indicePasta(const QString& nome) const
{
    return m_pastas.indexOf(nome);
}

QString PainelNavegacao::nomeGrupo11() const
{
    const QString nome = m_estado.NomesGrupos[11];
    // Group 11's name comes from NomesGrupos, and from the database when that is empty.
    return nome.isEmpty() ? RetornaGrupo(m_estado.BancoDados, 1, QStringLiteral("11"), {}, {}) : nome;
}

QTreeWidgetItem* PainelNavegacao::item(int pasta, const QString& numero) const
{
    // Searches the whole tree; a number without an item gives null.
    if (numero.isEmpty())
        return nullptr;
    // By key, never by text: a debt's label holds "/", which a wildcard does not match.
    for (QTreeWidgetItemIterator i(trvForms[pasta]); *i; ++i)
        if (numeroDoItem(*i) == numero)
            return *i;
    return nullptr;
}

const No* PainelNavegacao::noDoItem(int pasta, const QTreeWidgetItem* item) const
{
    // A null item or a folder outside the tables gives null.
    if (!item || pasta < 0 || pasta >= m_nos.size())
        return nullptr;
    const int i = IndiceNo(m_nos[pasta], numeroDoItem(item));
    return i < 0 ? nullptr : &m_nos[pasta][i];
}

QString PainelNavegacao::grupoDoNo(int pasta, const QString& numero) const
{
    // The group code from the text of the node's root; empty in folders without debt groups.
    const QString raiz = TextoRaiz(m_nos[pasta], numero);
    if (m_pastas[pasta] == PastaDebitos)
        return CodigoGrupo(raiz, nomeGrupo11());
    if (m_pastas[pasta] == PastaTrimAnterior)
        return CodigoGrupoTrimAnterior(raiz);
    return {};
}

int PainelNavegacao::debitosDoGrupo(int pasta, const QString& grupo)
{
    if (m_pastas[pasta] == PastaTrimAnterior) {
        ContaDebitosTrimAnterior(m_estado);
        // The previous quarter keeps two counters: index 0 for "01" and 1 for every other code.
        return m_estado.QtdDebitosTrimAnterior[grupo == QLatin1String("01") ? 0 : 1];
    }
    ContaDebitosGrupo(m_estado);
    // The counter is indexed by the group's numeric code: "08" reads index 8.
    return m_estado.QtdDebitosGrupo[grupo.toInt()];
}

void PainelNavegacao::retornaAoLugar()
{
    const int pasta = pastaVisivel();
    if (pasta < 0)
        return;
    const bool trimAnterior = m_pastas[pasta] == PastaTrimAnterior;
    const bool pastaDebitos = trimAnterior || m_pastas[pasta] == PastaDebitos;
    const TabelaNos& nos = m_nos[pasta];

    // Outside the debt folders the root is looked up by the remembered node's own text.
    QString raiz = m_posicao.textoNo;
    if (pastaDebitos) {
        raiz = trimAnterior ? TextoGrupoTrimAnterior(m_posicao.grupo) : TextoGrupo(m_posicao.grupo, nomeGrupo11());
        // The remembered node may lie under the current debt's quota; the
        // click below names the debt and the quota.
        const QString tipo = trimAnterior ? QStringLiteral("2") : QStringLiteral("1");
        // In the previous quarter the quota nodes follow the debt chosen for the remembered group.
        if (EscolheDebitoDoGrupo(m_estado, tipo, m_posicao.grupo) && trimAnterior)
            AtualizaNosQuotas(raiz);
    }
    const int r = IndiceRaiz(nos, raiz);
    if (r < 0)
        return;
    ExpandeGrupo(nos[r].texto, pasta);

    // The remembered node within the group, by its text and its parent's text.
    QTreeWidgetItem* alvo = item(pasta, nos[r].numero);
    const Faixa faixa = FilhosDaRaiz(nos, r);
    // The first row of the group whose upper-case text and parent's text match the remembered
    // ones; without it the group root is clicked.
    for (int i = faixa.primeiro; i < faixa.fim; ++i) {
        const int pai = IndiceNo(nos, nos[i].pai);
        if (nos[i].texto.toUpper() == m_posicao.textoNo && pai >= 0 && nos[pai].texto == m_posicao.textoPai) {
            if (QTreeWidgetItem* achado = item(pasta, nos[i].numero))
                alvo = achado;
            break;
        }
    }
    if (!alvo)
        return;
    trvForms[pasta]->setCurrentItem(alvo);
    // Opens the node as a click would, so its sheet and labels come back.
    cliqueArvore(pasta);
}
