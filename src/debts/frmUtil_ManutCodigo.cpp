/*
 * Modal editor of the revenue code table: a tree of tax groups, the selected group's codes in a
 * grid, and an edit panel of five fields. m_estado holds the state. While browsing (Grid), the
 * tree, the grid and the Incluir, Alterar, Excluir and Sair buttons work; while including or
 * altering, only the panel with Ok and Cancelar does. Checks, writes and deletions go to
 * ManutencaoCodigos; this class turns their Critica and ResultadoOk results into which fields are
 * cleared and which gets the focus. Fields are checked when they lose focus, through the event
 * filter, and a field left invalid blocks Ok until it passes.
 */
#include "frmUtil_ManutCodigo.h"

#include "AjudaContexto.h"
#include "AlteraCorCampos.h"
#include "CarregaDados.h"
#include "CicloFicha.h"
#include "ContextosAjuda.h"
#include "EntregaTecla.h"
#include "EstadoPrograma.h"
#include "FiltraTecla.h"
#include "PainelBotoes.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ManutencaoCodigos;

namespace {

// Code and variation; periodicity; kind of debt and name.
const QString GrupoCodigo = QStringLiteral("CPO1");
const QString GrupoPeriodicidade = QStringLiteral("CPO2");
const QString GrupoDemais = QStringLiteral("CPO3");

// Each item shows the nome column and carries the codigo column as its data; the list is left with
// nothing chosen.
void preencheLista(QComboBox* lista, const QSqlDatabase& banco, const ConsultaSQL& consulta, const QString& codigo,
                   const QString& nome)
{
    QSqlQuery q = consulta.executa(banco);
    while (q.next())
        lista->addItem(q.value(nome).toString(), q.value(codigo).toString());
    lista->setCurrentIndex(-1);
}

QString valorLista(const QComboBox* lista)
{
    // No choice gives an empty code rather than the data of some item.
    return lista->currentIndex() < 0 ? QString() : lista->currentData().toString();
}

void escolhe(QComboBox* lista, const QString& codigo)
{
    // findData gives -1 for a code not in the list, so an empty or unknown code clears the choice.
    lista->setCurrentIndex(lista->findData(codigo));
}

QList<QWidget*> camposEntrada(const QWidget* area)
{
    QList<QWidget*> campos;
    // Only the widgets tagged with a field group count, which leaves out labels and layouts'
    // helper widgets.
    for (QWidget* w : area->findChildren<QWidget*>())
        if (!GrupoCampo(w).isEmpty())
            campos << w;
    return campos;
}

} // namespace

frmUtil_ManutCodigo::frmUtil_ManutCodigo(const ContextoJanela& contexto)
    : JanelaModal(contexto.pai)
    , m_contexto(contexto)
    , trvGrupos(new QTreeWidget(this))
    , lblGrupo(new QLabel(this))
    , TDBG(new QTableView(this))
    , picEdicao(new QWidget(this))
    , tdbtCodigo(new QLineEdit(picEdicao))
    , tdbtVariacao(new QLineEdit(picEdicao))
    , cmbTipoDebito(new QComboBox(picEdicao))
    , cmbPeriodicidade(new QComboBox(picEdicao))
    , tdbtDenominacao(new QLineEdit(picEdicao))
    , panInclAltExc(PainelBotoes(QStringLiteral("panInclAltExc"), this))
    , pancmdOkCancel(PainelBotoes(QStringLiteral("pancmdOkCancel"), this))
    , cmdIncluir(BotaoPainel(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"), panInclAltExc))
    , cmdAlterar(BotaoPainel(QStringLiteral("cmdAlterar"), QStringLiteral("A&lterar"), panInclAltExc))
    , cmdExcluir(BotaoPainel(QStringLiteral("cmdExcluir"), QStringLiteral("E&xcluir"), panInclAltExc))
    , cmdSair(BotaoPainel(QStringLiteral("cmdSair"), QStringLiteral("Sai&r"), panInclAltExc))
    , cmdOk(BotaoPainel(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), pancmdOkCancel))
    , cmdCancelar(BotaoPainel(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), pancmdOkCancel))
{
    setObjectName(QStringLiteral("frmUtil_ManutCodigo"));
    setWindowTitle(QStringLiteral("Manutenção da Tabela de Códigos"));
    AjudaContexto::define(this, ContextoAjuda::ManutencaoCodigos);
    const QSqlDatabase& banco = m_contexto.estado.BancoDados;

    trvGrupos->setObjectName(QStringLiteral("trvGrupos"));
    trvGrupos->setHeaderHidden(true);
    trvGrupos->setRootIsDecorated(false);
    trvGrupos->setMaximumWidth(240);
    lblGrupo->setObjectName(QStringLiteral("lblGrupo"));
    lblGrupo->setWordWrap(true);
    TDBG->setObjectName(QStringLiteral("TDBG"));
    TDBG->setModel(&m_modelo);
    TDBG->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBG->setSelectionMode(QAbstractItemView::SingleSelection);
    TDBG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBG->setTabKeyNavigation(false);
    TDBG->verticalHeader()->hide();
    TDBG->setWordWrap(false);
    TDBG->horizontalHeader()->setStretchLastSection(true);
    picEdicao->setObjectName(QStringLiteral("picEdicao"));

    tdbtCodigo->setObjectName(QStringLiteral("tdbtCodigo"));
    tdbtVariacao->setObjectName(QStringLiteral("tdbtVariacao"));
    cmbTipoDebito->setObjectName(QStringLiteral("cmbTipoDebito"));
    cmbPeriodicidade->setObjectName(QStringLiteral("cmbPeriodicidade"));
    tdbtDenominacao->setObjectName(QStringLiteral("tdbtDenominacao"));
    tdbtCodigo->setMaxLength(4);
    // Wide enough for eight digits; the variation gets half of that.
    tdbtCodigo->setMaximumWidth(tdbtCodigo->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    tdbtVariacao->setMaximumWidth(tdbtCodigo->maximumWidth() / 2);
    // The variation takes what the Co_Receita column holds beyond the four code digits; a column
    // of 6 leaves 2.
    tdbtVariacao->setMaxLength(TamanhoColuna(banco, QStringLiteral("Co_Receita")) - 4);
    tdbtDenominacao->setMaxLength(TamanhoColuna(banco, QStringLiteral("No_Receita")));
    preencheLista(cmbTipoDebito, banco, CarregaTabela(QStringLiteral("CB_TIPO_DEBITO"), QStringLiteral("ORDER BY Co_Tipo_Debito")),
                  QStringLiteral("Co_Tipo_Debito"), QStringLiteral("No_Tipo_Debito"));
    preencheLista(cmbPeriodicidade, banco, CarregaTabela(QStringLiteral("CB_PERIODICIDADE"), QStringLiteral("ORDER BY In_Ordem")),
                  QStringLiteral("In_Periodicidade"), QStringLiteral("No_Periodicidade"));
    // The groups tag the fields that camposEntrada collects and AlteraCorCampos colours.
    DefineGrupoCampo(tdbtCodigo, GrupoCodigo);
    DefineGrupoCampo(tdbtVariacao, GrupoCodigo);
    DefineGrupoCampo(cmbPeriodicidade, GrupoPeriodicidade);
    DefineGrupoCampo(cmbTipoDebito, GrupoDemais);
    DefineGrupoCampo(tdbtDenominacao, GrupoDemais);

    auto* formulario = new QFormLayout(picEdicao);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(tdbtCodigo);
    linhaCodigo->addWidget(new QLabel(QStringLiteral("Variação"), picEdicao));
    linhaCodigo->addWidget(tdbtVariacao);
    linhaCodigo->addStretch();
    formulario->addRow(QStringLiteral("Código da Receita"), linhaCodigo);
    formulario->addRow(QStringLiteral("Débito de SCP/INC"), cmbTipoDebito);
    formulario->addRow(QStringLiteral("Periodicidade"), cmbPeriodicidade);
    formulario->addRow(QStringLiteral("Denominação"), tdbtDenominacao);
    for (QWidget* campo : {static_cast<QWidget*>(tdbtCodigo), static_cast<QWidget*>(tdbtVariacao),
                           static_cast<QWidget*>(cmbTipoDebito), static_cast<QWidget*>(cmbPeriodicidade),
                           static_cast<QWidget*>(tdbtDenominacao)})
        campo->installEventFilter(this);
    TDBG->installEventFilter(this);
    trvGrupos->installEventFilter(this);
    setTabOrder(tdbtCodigo, tdbtVariacao);
    setTabOrder(tdbtVariacao, cmbTipoDebito);
    setTabOrder(cmbTipoDebito, cmbPeriodicidade);
    setTabOrder(cmbPeriodicidade, tdbtDenominacao);
    setTabOrder(tdbtDenominacao, cmdOk);
    setTabOrder(cmdOk, cmdCancelar);

    auto* direita = new QVBoxLayout;
    direita->addWidget(lblGrupo);
    direita->addWidget(TDBG, 1);
    direita->addWidget(picEdicao);
    direita->addWidget(panInclAltExc);
    direita->addWidget(pancmdOkCancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(trvGrupos);
    layout->addLayout(direita, 1);
    resize(900, 560);

    connect(cmdIncluir, &QPushButton::clicked, this, &frmUtil_ManutCodigo::IncluiCodigo);
    connect(cmdAlterar, &QPushButton::clicked, this, &frmUtil_ManutCodigo::AlteraCodigo);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmUtil_ManutCodigo::ExcluiCodigo);
    connect(cmdSair, &QPushButton::clicked, this, &frmUtil_ManutCodigo::reject);
    connect(cmdOk, &QPushButton::clicked, this, &frmUtil_ManutCodigo::GravaCodigo);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmUtil_ManutCodigo::CancelaCodigo);
    connect(trvGrupos, &QTreeWidget::itemClicked, this, &frmUtil_ManutCodigo::selecionaGrupo);
    // The panel and the buttons follow the grid's current row.
    connect(TDBG->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        mostraLinhaAtual();
        HabilitaBotoesCodigo();
    });
    // activated fires only on the user's choice, so setting the list in code through escolhe shows
    // no message.
    connect(cmbTipoDebito, &QComboBox::activated, this,
            [this] { InformaTipoDebito(m_contexto.mensagens, valorLista(cmbTipoDebito)); });

    // Shown before the window is built.
    m_contexto.mensagens.Mensagem(QStringLiteral("000350"), Estilo::Ok);
    MontaArvoreGrupos();
    MostraGrupoCodigos(m_grupo);
    // Puts the window in the browsing state, which hides Ok and Cancelar and fills the panel from
    // the current row.
    voltaNavegacao();
}

void frmUtil_ManutCodigo::MontaArvoreGrupos()
{
    // Each group becomes a top-level node; its key is kept as data, and its first two characters
    // are the group. The long text is shown as the tooltip and above the grid.
    for (const GrupoCodigos& g : ManutencaoCodigos::MontaArvoreGrupos(m_contexto.estado.BancoDados)) {
        auto* no = new QTreeWidgetItem(trvGrupos, {g.curto});
        no->setData(0, Qt::UserRole, g.chave());
        no->setData(0, Qt::ToolTipRole, g.longo);
    }
    trvGrupos->setCurrentItem(trvGrupos->topLevelItem(0));
}

void frmUtil_ManutCodigo::MostraGrupoCodigos(const QString& grupo)
{
    m_grupo = grupo;
    for (int i = 0; i < trvGrupos->topLevelItemCount(); ++i) {
        QTreeWidgetItem* no = trvGrupos->topLevelItem(i);
        // Each node whose key starts with the group overwrites the caption, so the last match
        // wins; with no match, the previous caption stays.
        if (no->data(0, Qt::UserRole).toString().left(2) == grupo)
            lblGrupo->setText(no->data(0, Qt::ToolTipRole).toString());
    }
    QFont fonte = lblGrupo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(TamanhoLegenda(grupo));
    lblGrupo->setFont(fonte);
    carregaGrade();
}

void frmUtil_ManutCodigo::selecionaGrupo(QTreeWidgetItem* no)
{
    // Choosing a group is ignored while a code is being edited, so the grid never changes under
    // the edit.
    if (!no || CicloFicha::EmEdicao(m_estado))
        return;
    MostraGrupoCodigos(no->data(0, Qt::UserRole).toString().left(2));
    TDBG->setFocus();
}

void frmUtil_ManutCodigo::carregaGrade(const QString& posicao, int linha)
{
    // The model is reloaded for m_grupo, so the group must be set before the call.
    Vincula(m_modelo, m_contexto.estado.BancoDados, CarregaReceitasGrupo(m_grupo));
    for (int c = 0; c < m_modelo.columnCount(); ++c)
        TDBG->setColumnHidden(c, c >= ColunasVisiveis);
    TDBG->resizeColumnsToContents();
    // An empty position skips the search; otherwise the row holding that code replaces the given
    // row, and the last match wins.
    for (int i = 0; !posicao.isEmpty() && i < m_modelo.rowCount(); ++i)
        if (CodigoDaLinha(m_modelo.record(i)).coReceita == posicao)
            linha = i;
    if (m_modelo.rowCount() > 0)
        TDBG->selectRow(qMin(linha, m_modelo.rowCount() - 1));
    mostraLinhaAtual();
    HabilitaBotoesCodigo();
}

std::optional<Codigo> frmUtil_ManutCodigo::linhaAtual() const
{
    const int linha = TDBG->currentIndex().row();
    // No current row, as in an empty grid, gives no code.
    if (linha < 0)
        return std::nullopt;
    return CodigoDaLinha(m_modelo.record(linha));
}

void frmUtil_ManutCodigo::mostraLinhaAtual()
{
    // While editing, the fields keep what the user typed, even if the grid's row changes.
    if (CicloFicha::EmEdicao(m_estado))
        return;
    // With no row, an empty code clears every field and list.
    const Codigo c = linhaAtual().value_or(Codigo{});
    tdbtCodigo->setText(c.coReceita.left(4));
    // The variation is shown only for a code of exactly six characters.
    tdbtVariacao->setText(c.coReceita.size() == 6 ? c.coReceita.mid(4, 2) : QString());
    escolhe(cmbTipoDebito, c.tipoDebito);
    escolhe(cmbPeriodicidade, c.periodicidade);
    tdbtDenominacao->setText(c.denominacao);
}

void frmUtil_ManutCodigo::HabilitaBotoesCodigo()
{
    const std::optional<Codigo> atual = linhaAtual();
    // Without a row, only inclusion makes sense.
    if (!atual) {
        cmdIncluir->setEnabled(true);
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
        return;
    }
    // An origin the table does not know leaves the buttons as they were.
    if (const std::optional<Permissoes> p = PermissoesOrigem(atual->kwd)) {
        cmdIncluir->setEnabled(p->incluir);
        cmdAlterar->setEnabled(p->alterar);
        cmdExcluir->setEnabled(p->excluir);
    }
}

void frmUtil_ManutCodigo::mudaEstado(const QString& estado, int situacao)
{
    m_estado = estado;
    // The colours are first reset as in browsing, then, when editing, set again for the state and
    // situation given.
    const bool editando = CicloFicha::EmEdicao(estado);
    trvGrupos->setEnabled(!editando);
    TDBG->setEnabled(!editando);
    picEdicao->setEnabled(editando);
    panInclAltExc->setVisible(!editando);
    pancmdOkCancel->setVisible(editando);
    const QList<QWidget*> campos = camposEntrada(picEdicao);
    AlteraCorCampos(campos, CicloFicha::Grid, 4, 1);
    if (editando)
        AlteraCorCampos(campos, estado, situacao, 1);
}

void frmUtil_ManutCodigo::voltaNavegacao()
{
    // A pending invalid field is forgotten, so it cannot block Ok in the next edit.
    m_campoInvalido = Campo::Nenhum;
    mudaEstado(CicloFicha::Grid, 4);
    mostraLinhaAtual();
    HabilitaBotoesCodigo();
    TDBG->setFocus();
}

void frmUtil_ManutCodigo::IncluiCodigo()
{
    // Inclusion starts only from browsing; a second click while editing does nothing.
    if (m_estado != CicloFicha::Grid)
        return;
    mudaEstado(CicloFicha::Incluir, 4);
    tdbtCodigo->clear();
    tdbtVariacao->clear();
    cmbTipoDebito->setCurrentIndex(-1);
    cmbPeriodicidade->setCurrentIndex(-1);
    tdbtDenominacao->clear();
    tdbtCodigo->setFocus();
}

void frmUtil_ManutCodigo::AlteraCodigo()
{
    const std::optional<Codigo> atual = linhaAtual();
    if (m_estado != CicloFicha::Grid || !atual)
        return;
    const std::optional<Permissoes> p = PermissoesOrigem(atual->kwd);
    // An origin without permissions, or without permission to alter, leaves the window browsing.
    if (!p || !p->alterar)
        return;
    // The situation is 3 when the whole row may change and 5 otherwise; it only reaches the
    // colouring. The focus starts on the periodicity.
    mudaEstado(CicloFicha::Alterar, p->alteraTudo ? 3 : 5);
    cmbPeriodicidade->setFocus();
}

void frmUtil_ManutCodigo::GravaCodigo()
{
    if (!CicloFicha::EmEdicao(m_estado))
        return;
    // A field that failed its check keeps Ok from writing; the focus goes back to it.
    if (m_campoInvalido != Campo::Nenhum) {
        controle(m_campoInvalido)->setFocus();
        return;
    }
    // The current row is passed only when altering; an inclusion has no previous code.
    const std::optional<Codigo> atual =
        m_estado == CicloFicha::Alterar ? linhaAtual() : std::optional<Codigo>();
    const ResultadoOk r =
        ManutencaoCodigos::GravaCodigo(m_contexto.estado.BancoDados, m_contexto.mensagens, m_grupo, entrada(), atual);
    switch (r.desfecho) {
    case Desfecho::Gravado:
        // Returning to browsing first lets the reload fill the panel, which it skips while
        // editing, and the reload then selects the code just written.
        voltaNavegacao();
        carregaGrade(r.coReceita);
        break;
    case Desfecho::SemMudanca:
        voltaNavegacao();
        break;
    case Desfecho::Cancelado:
        CancelaCodigo();
        break;
    case Desfecho::Pendente:
        // The result names the field to fix; Nenhum maps to no widget and leaves the focus where
        // it is.
        if (QWidget* c = controle(r.foco))
            c->setFocus();
        break;
    }
}

void frmUtil_ManutCodigo::CancelaCodigo()
{
    if (!CicloFicha::EmEdicao(m_estado))
        return;
    voltaNavegacao();
}

void frmUtil_ManutCodigo::ExcluiCodigo()
{
    const std::optional<Codigo> atual = linhaAtual();
    if (m_estado != CicloFicha::Grid || !atual)
        return;
    // The row is taken before the deletion so the reload can select the same position.
    const int linha = TDBG->currentIndex().row();
    if (ManutencaoCodigos::ExcluiCodigo(m_contexto.estado.BancoDados, m_contexto.mensagens, *atual)
        == ResultadoExclusao::Excluido)
        carregaGrade({}, linha); // the next row takes its place; the previous one at the end
    TDBG->setFocus();
}

void frmUtil_ManutCodigo::reject()
{
    // Leaving is refused while a code is being edited: Escape cancels the edit instead.
    if (CicloFicha::EmEdicao(m_estado)) {
        CancelaCodigo();
        return;
    }
    // Outside editing, Sair and Escape close the window.
    JanelaModal::reject();
}

QWidget* frmUtil_ManutCodigo::controle(Campo campo) const
{
    switch (campo) {
    case Campo::Codigo:
        return tdbtCodigo;
    case Campo::Variacao:
        return tdbtVariacao;
    case Campo::TipoDebito:
        return cmbTipoDebito;
    case Campo::Periodicidade:
        return cmbPeriodicidade;
    case Campo::Denominacao:
        return tdbtDenominacao;
    case Campo::Nenhum:
        break;
    }
    // Nenhum, and any value not listed, gives no widget.
    return nullptr;
}

EntradaCodigo frmUtil_ManutCodigo::entrada() const
{
    // Lists without a choice give empty codes and empty texts; the code and the text of each list
    // both go to the check and the write.
    return {tdbtCodigo->text(),           tdbtVariacao->text(),  valorLista(cmbTipoDebito),
            cmbTipoDebito->currentText(), valorLista(cmbPeriodicidade), cmbPeriodicidade->currentText(),
            tdbtDenominacao->text()};
}

void frmUtil_ManutCodigo::aplicaCritica(const Critica& critica)
{
    // A passing check also clears an earlier failure, which unblocks Ok.
    if (!critica.falhou()) {
        m_campoInvalido = Campo::Nenhum;
        return;
    }
    // The fields named by the check are emptied, text or list alike, before the focus goes back to
    // the failing one.
    for (Campo c : critica.limpa) {
        if (auto* texto = qobject_cast<QLineEdit*>(controle(c)))
            texto->clear();
        else if (auto* lista = qobject_cast<QComboBox*>(controle(c)))
            lista->setCurrentIndex(-1);
    }
    m_campoInvalido = critica.foco;
    controle(critica.foco)->setFocus();
}

bool frmUtil_ManutCodigo::criticaCampo(QWidget* campo)
{
    // Moving the focus in aplicaCritica makes this field lose focus again, so the guard stops a
    // second check. Checks are skipped outside editing and when the focus went to Cancelar, so
    // cancelling is never stopped by a check.
    if (m_criticando || !CicloFicha::EmEdicao(m_estado) || QApplication::focusWidget() == cmdCancelar)
        return true;
    m_criticando = true;
    Critica c;
    Mensageiro& mensagens = m_contexto.mensagens;
    // The code is checked only when including and only once something is typed; while altering,
    // the code is not checked. Fields other than these get a default-constructed Critica.
    if ((campo == tdbtCodigo || campo == tdbtVariacao) && m_estado == CicloFicha::Incluir
        && !tdbtCodigo->text().trimmed().isEmpty())
        c = CriticaNovoCodigo(m_contexto.estado.BancoDados, mensagens, m_grupo, tdbtCodigo->text(),
                              tdbtVariacao->text());
    else if (campo == tdbtDenominacao)
        c = CriticaDenominacao(mensagens, tdbtDenominacao->text());
    aplicaCritica(c);
    m_criticando = false;
    return !c.falhou();
}

bool frmUtil_ManutCodigo::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* campo = qobject_cast<QWidget*>(objeto);
    if (evento->type() == QEvent::FocusOut && campo && !GrupoCampo(campo).isEmpty()) {
        // A box or a list popping up takes the focus for a moment; that is not leaving the field.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            criticaCampo(campo);
        // False lets the focus change go on, whatever the check found.
        return false;
    }
    // Every other event that is not a key goes to the base filter.
    if (evento->type() != QEvent::KeyPress)
        return JanelaModal::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Keys that DescartaTeclaDescida reports are swallowed before any other handling.
    if (Teclas::DescartaTeclaDescida(tecla->key(), tecla->modifiers()))
        return true;
    switch (tecla->key()) {
    case Qt::Key_Escape:
        // Escape goes through reject, so while editing it cancels the edit instead of closing the
        // window.
        reject();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        // These keys reach the widget unfiltered, keeping the focus order and deletion in the
        // text.
        return false;
    default:
        break;
    }
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        // Enter opens the group on the tree, moves on as Tab does in a field
        // and does nothing on the grid.
        if (campo == trvGrupos)
            selecionaGrupo(trvGrupos->currentItem());
        else if (campo != TDBG)
            focusNextChild();
        return true;
    }
    // The result of EntregaTeclaFiltrada decides whether the key is consumed; the code fields use
    // filter "1" and the name field uses filter "2".
    if (campo == tdbtCodigo || campo == tdbtVariacao)
        return EntregaTeclaFiltrada(objeto, *tecla, QStringLiteral("1"), false, false, Teclas::AtalhosMenu());
    if (campo == tdbtDenominacao)
        return EntregaTeclaFiltrada(objeto, *tecla, QStringLiteral("2"), false, false, Teclas::AtalhosMenu());
    // The lists, the grid and the tree get every other key unfiltered.
    return false;
}
