/*
 * Implements the editing cycle shared by every sheet. The grid shows the table's rows, either
 * through a QSqlQueryModel or, after gradePorPaginas, through a ModeloPaginas. The fields follow
 * the grid's current row through segueSelecao. The buttons move the shared state text between
 * Grid, Incluir and Alterar through mudaEstado, which also enables the areas, switches the panels
 * and recolours the fields. Ok gathers the fields into a column map, writes it through gravaLinha
 * with retries, then rebinds the grid and selects the stored key. The grid's and fields' key and
 * mouse events pass through eventFilter.
 */
#include "Ficha.h"

#include "AlteraCorCampos.h"
#include "CamposFicha.h"
#include "CarregaDados.h"
#include "CicloFicha.h"
#include "ComandosBanco.h"
#include "EntregaTecla.h"
#include "EstadoPrograma.h"
#include "FiltraTecla.h"
#include "GravaLinha.h"
#include "ModeloPaginas.h"
#include "PainelBotoes.h"
#include "TituloFicha.h"
#include "Twips.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int AlturaTituloDuasLinhasTwips = 690;

} // namespace

// Members initialise in declaration order, which matches this list, so each panel exists before
// the buttons placed in it.
Ficha::Ficha(const ContextoJanela& contexto, QString& estadoFicha, const QString& tabela, const QString& chave)
    : QWidget(contexto.pai)
    , m_contexto(contexto)
    , m_estadoFicha(estadoFicha)
    , m_tabela(tabela)
    , m_chave(chave)
    , lblTituloForm(new QLabel(this))
    , PicGrid(new QWidget(this))
    , TDBG(new QTableView(PicGrid))
    , picEdicao(new QWidget(this))
    , m_formulario(new QFormLayout(picEdicao))
    , panInclAltExc(PainelBotoes(QStringLiteral("panInclAltExc"), this))
    , pancmdOkCancel(PainelBotoes(QStringLiteral("pancmdOkCancel"), this))
    , cmdIncluir(BotaoPainel(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"), panInclAltExc))
    , cmdAlterar(BotaoPainel(QStringLiteral("cmdAlterar"), QStringLiteral("A&lterar"), panInclAltExc))
    , cmdExcluir(BotaoPainel(QStringLiteral("cmdExcluir"), QStringLiteral("E&xcluir"), panInclAltExc))
    , cmdOk(BotaoPainel(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), pancmdOkCancel))
    , cmdCancelar(BotaoPainel(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), pancmdOkCancel))
{
    lblTituloForm->setObjectName(QStringLiteral("lblTituloForm"));
    PicGrid->setObjectName(QStringLiteral("PicGrid"));
    TDBG->setObjectName(QStringLiteral("TDBG"));
    picEdicao->setObjectName(QStringLiteral("picEdicao"));

    QFont fonteTitulo = lblTituloForm->font();
    fonteTitulo.setBold(true);
    lblTituloForm->setFont(fonteTitulo);

    // m_modelo stays the grid's model until gradePorPaginas replaces it.
    TDBG->setModel(&m_modelo);
    TDBG->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBG->setSelectionMode(QAbstractItemView::SingleSelection);
    TDBG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are picked whole, so Tab moving between cells would hold the focus unseen.
    TDBG->setTabKeyNavigation(false);
    TDBG->setContextMenuPolicy(Qt::NoContextMenu);
    TDBG->verticalHeader()->hide();
    // The grid's right clicks, Ctrl keys and Enter go through eventFilter like the fields' do.
    TDBG->installEventFilter(this);
    auto* layoutGrade = new QVBoxLayout(PicGrid);
    layoutGrade->setContentsMargins(0, 0, 0, 0);
    layoutGrade->addWidget(TDBG);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTituloForm);
    layout->addWidget(picEdicao);
    layout->addWidget(panInclAltExc);
    layout->addWidget(pancmdOkCancel);
    layout->addWidget(PicGrid, 1);

    connect(cmdIncluir, &QPushButton::clicked, this, &Ficha::Incluir);
    connect(cmdAlterar, &QPushButton::clicked, this, &Ficha::Alterar);
    connect(cmdExcluir, &QPushButton::clicked, this, &Ficha::Excluir);
    connect(cmdOk, &QPushButton::clicked, this, &Ficha::Ok);
    connect(cmdCancelar, &QPushButton::clicked, this, &Ficha::Cancelar);
    // The selection model exists only once setModel has run, so the connection must come after it.
    segueSelecao();

    // Every sheet starts in browsing state, which sets the shared state text and the panels.
    mudaEstado(CicloFicha::Grid);
}

void Ficha::closeEvent(QCloseEvent* evento)
{
    // A closed sheet is no longer open: its family's state goes back to empty.
    m_estadoFicha.clear();
    QWidget::closeEvent(evento);
}

void Ficha::carregaGrade()
{
    // The row is read before rebinding, because rebinding resets the model and its current index.
    // posiciona then clamps it: for example, row 7 with 5 rows left selects row 4.
    const int linha = TDBG->currentIndex().row();
    vinculaGrade();
    posiciona(linha);
}

void Ficha::segueSelecao()
{
    connect(TDBG->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { mostraLinhaAtual(); });
}

QAbstractItemModel& Ficha::modelo() const
{
    return *TDBG->model();
}

void Ficha::vinculaGrade()
{
    // A paged grid reloads its keys; a plain one is filled again through Vincula.
    if (m_paginas)
        m_paginas->carrega(programa().BancoDados, consultaGrade());
    else
        Vincula(m_modelo, programa().BancoDados, consultaGrade());
    const bool temLinhas = modelo().rowCount() > 0;
    // Alterar needs both permission and rows, and deleting needs rows. In consultation mode the
    // whole panel is disabled.
    cmdAlterar->setEnabled(m_permiteAlterar && temLinhas);
    cmdExcluir->setEnabled(temLinhas);
    panInclAltExc->setEnabled(!programa().Posse.somenteConsulta());
}

void Ficha::posiciona(int linha)
{
    // Selecting a row makes it the sheet's current one (the current debt or
    // quota of the sheets that keep one).
    if (const int linhas = modelo().rowCount(); linhas > 0)
        TDBG->selectRow(qBound(0, linha, linhas - 1));
    mostraLinhaAtual();
}

void Ficha::mostraLinhaDoId(qint64 id)
{
    if (const int linha = linhaDoId(id); linha >= 0)
        TDBG->selectRow(linha);
}

int Ficha::linhaDoId(qint64 id) const
{
    if (m_paginas)
        return m_paginas->linhaDaChave(id);
    // The key alone, not each whole row.
    const int coluna = m_modelo.record().indexOf(m_chave);
    for (int linha = 0; linha < m_modelo.rowCount(); ++linha)
        if (m_modelo.data(m_modelo.index(linha, coluna)).toLongLong() == id)
            return linha;
    return -1;
}

void Ficha::Incluir()
{
    if (programa().Posse.somenteConsulta())
        return;
    // A zero key marks an insertion for gravaFicha and gravaLinha.
    m_idEditado = 0;
    for (const Campo& c : m_campos)
        LimpaCampo(c.controle);
    mudaEstado(CicloFicha::Incluir);
    for (const Campo& c : m_campos) {
        // Focus goes to the first field tagged CPO1, in the order the fields were added.
        if (GrupoCampo(c.controle) == QLatin1String("CPO1")) {
            c.controle->setFocus();
            break;
        }
    }
}

void Ficha::Alterar()
{
    // This key is the row that Ok will alter.
    m_idEditado = idAtual();
    if (!m_permiteAlterar || m_idEditado == 0 || programa().Posse.somenteConsulta())
        return;
    mudaEstado(CicloFicha::Alterar);
    for (const Campo& c : m_campos) {
        // Focus goes to the first field that is not a read-only line edit; any other kind of
        // widget qualifies.
        if (!qobject_cast<QLineEdit*>(c.controle) || !static_cast<QLineEdit*>(c.controle)->isReadOnly()) {
            c.controle->setFocus();
            break;
        }
    }
}

void Ficha::Ok()
{
    // Outside editing, or when a check fails, nothing happens and the sheet stays in its state.
    if (!CicloFicha::EmEdicao(m_estadoFicha) || !criticaFicha())
        return;
    const qint64 id = gravaFicha();
    if (id == 0)
        return;
    // Back to browsing first, so the stored row becomes the current one
    // wherever the grid's order puts it.
    mudaEstado(CicloFicha::Grid);
    vinculaGrade();
    // When the stored key is not in the grid, the first row is selected.
    posiciona(qMax(0, linhaDoId(id)));
    TDBG->setFocus();
}

void Ficha::Cancelar()
{
    // The state changes first because mostraLinhaAtual does nothing while editing. After the
    // change, it refills the fields from the current row and drops the typed values.
    mudaEstado(CicloFicha::Grid);
    mostraLinhaAtual();
    recarregaListas();
    TDBG->setFocus();
}

void Ficha::Excluir()
{
    // Read before rebinding, which loses the current index.
    const int linha = TDBG->currentIndex().row();
    const qint64 id = idAtual();
    if (id == 0 || programa().Posse.somenteConsulta())
        return;
    if (!confirmaExclusao()) {
        // When asked to, a refused deletion moves to the last row; otherwise the selection stays
        // where it was.
        if (m_recusaVaiAoFim)
            posiciona(modelo().rowCount() - 1);
        return;
    }
    if (!excluiLinha(id))
        return;
    vinculaGrade();
    // The previous row takes the deleted one's place; the first at the start.
    posiciona(linha - 1);
    depoisDeExcluir();
}

void Ficha::adicionaCampo(const QString& rotulo, QWidget* campo, const QString& coluna, const QString& grupo,
                          const QString& tipoTecla, bool decimais, bool menos)
{
    DefineGrupoCampo(campo, grupo);
    campo->installEventFilter(this);
    m_campos.append({campo, coluna, tipoTecla, decimais, menos});
    m_formulario->addRow(rotulo, campo);
    // Coloured the way mudaEstado first colours every field, so a field added after construction
    // matches the rest.
    AlteraCorCampos({campo}, m_estadoFicha, 4, 3);
}

void Ficha::defineTitulo(const QString& titulo)
{
    lblTituloForm->setText(titulo);
    const bool duasLinhas = TituloFicha::TituloEmDuasLinhas(titulo);
    lblTituloForm->setWordWrap(duasLinhas);
    // A wrapped title gets a minimum height converted from twips at the label's vertical dpi; a
    // one-line title has the minimum removed.
    lblTituloForm->setMinimumHeight(duasLinhas ? TwipsParaPixels(AlturaTituloDuasLinhasTwips, logicalDpiY()) : 0);
}

void Ficha::permiteAlterar(bool permite)
{
    m_permiteAlterar = permite;
    // Hidden when not allowed, and vinculaGrade keeps it disabled as well.
    cmdAlterar->setVisible(permite);
}

void Ficha::usaAtalhosAmpliados()
{
    m_atalhosAmpliados = true;
}

void Ficha::somenteAlteracao()
{
    cmdIncluir->hide();
    cmdExcluir->hide();
}

void Ficha::gradePorPaginas(const QString& colunas)
{
    m_paginas = new ModeloPaginas(m_tabela, colunas, m_chave, this);
    QItemSelectionModel* anterior = TDBG->selectionModel();
    TDBG->setModel(m_paginas);
    // setModel leaves the previous selection model alive, so it is deleted here.
    delete anterior;
    // Columns sized to their contents are sized over the rows of the first
    // page, not over pages read only for that.
    TDBG->horizontalHeader()->setResizeContentsPrecision(PaginasPorChave::TamanhoPagina);
    // The new model comes with a new selection model, so the fields must be connected to it again.
    segueSelecao();
}

void Ficha::recusaDeExclusaoVaiAoFim()
{
    m_recusaVaiAoFim = true;
}

QList<QWidget*> Ficha::campos() const
{
    QList<QWidget*> r;
    for (const Campo& c : m_campos)
        r << c.controle;
    return r;
}

QWidget* Ficha::campoDaColuna(const QString& coluna) const
{
    for (const Campo& c : m_campos)
        if (!coluna.isEmpty() && c.coluna.compare(coluna, Qt::CaseInsensitive) == 0)
            return c.controle;
    return nullptr;
}

bool Ficha::informaErro(const QSqlError& erro)
{
    return RepeteAposErro(mensagens(), erro);
}

qint64 Ficha::idAtual() const
{
    const int linha = TDBG->currentIndex().row();
    // With no current row the answer is 0, which callers treat as no row.
    return linha < 0 ? 0 : idDaLinha(linha);
}

qint64 Ficha::idDaLinha(int linha) const
{
    if (m_paginas)
        return m_paginas->chave(linha);
    return m_modelo.data(m_modelo.index(linha, m_modelo.record().indexOf(m_chave))).toLongLong();
}

QSqlRecord Ficha::registroDaLinha(int linha) const
{
    // A plain grid already holds whole rows. A paged grid holds only its listed columns, so the
    // whole row is read by its key, and the record is empty when that key is gone.
    if (!m_paginas)
        return m_modelo.record(linha);
    const ConsultaSQL linhaInteira{QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_tabela, m_chave),
                                   {idDaLinha(linha)}};
    QSqlQuery q = linhaInteira.executa(programa().BancoDados);
    return q.next() ? q.record() : QSqlRecord();
}

void Ficha::mudaEstado(const QString& estado)
{
    // The shared text changes before anything else, so code reached from habilitaNavegacao and
    // estadoMudou sees the new state.
    m_estadoFicha = estado;
    const CicloFicha::Aparencia a = CicloFicha::AparenciaDoEstado(estado, situacaoAlteracao());
    // The navigation callback is optional and is called only when set.
    if (programa().tela.habilitaNavegacao)
        programa().tela.habilitaNavegacao(a.navegacao);
    PicGrid->setEnabled(a.grade);
    picEdicao->setEnabled(a.areaEdicao);
    panInclAltExc->setVisible(!a.okCancelar);
    pancmdOkCancel->setVisible(a.okCancelar);
    // Browsing greys every field; editing starts from grey and whitens the situation's groups.
    AlteraCorCampos(campos(), estado, 4, 3);
    AlteraCorCampos(campos(), estado, a.situacao, a.corEstado);
    emit estadoMudou(estado);
}

void Ficha::mostraLinhaAtual()
{
    // While editing, a change of row leaves the typed values in the fields.
    if (CicloFicha::EmEdicao(m_estadoFicha))
        return;
    const int linha = TDBG->currentIndex().row();
    const QSqlRecord registro = linha < 0 ? QSqlRecord() : registroDaLinha(linha);
    for (const Campo& c : m_campos) {
        // Fields with no column are left for linhaMostrada to fill.
        if (c.coluna.isEmpty())
            continue;
        if (registro.isEmpty())
            LimpaCampo(c.controle);
        else
            MostraNoCampo(c.controle, registro.value(c.coluna));
    }
    // Called even with an empty record, so the sheet can clear what it shows on its own.
    linhaMostrada(registro);
}

qint64 Ficha::gravaFicha()
{
    // Computed columns take precedence: a field bound to the same column is skipped, and CPO9
    // fields are never written. For example, an owner key supplied here ignores any field bound to
    // it.
    QVariantMap valores = colunasCalculadas();
    for (const Campo& c : m_campos)
        if (!c.coluna.isEmpty() && GrupoCampo(c.controle) != QLatin1String("CPO9") && !valores.contains(c.coluna))
            valores.insert(c.coluna, ValorDoCampo(c.controle));

    // Recorded before the write, so depoisDeGravar knows whether the row is new.
    const bool inclusao = m_idEditado == 0;
    const qint64 id = gravaLinha(m_idEditado, valores);
    if (id != 0)
        depoisDeGravar(id, inclusao);
    return id;
}

qint64 Ficha::gravaLinha(qint64 id, const QVariantMap& valores)
{
    const QSqlDatabase& banco = programa().BancoDados;
    QVariant nova;
    QSqlError erro;
    // The write repeats while it fails and the user asks to try again. An insertion returns its
    // new key in nova.
    do {
        erro = id == 0 ? InsereLinha(banco, m_tabela, valores, &nova)
                       : AlteraLinha(banco, m_tabela, valores, {{m_chave, id}});
    } while (erro.isValid() && informaErro(erro));
    if (erro.isValid())
        return 0;
    // An alteration keeps the key it was given.
    return id == 0 ? nova.toLongLong() : id;
}

bool Ficha::excluiLinha(qint64 id)
{
    QSqlError erro;
    do {
        // The same retry loop as the write.
        erro = ExcluiLinha(programa().BancoDados, m_tabela, {{m_chave, id}});
    } while (erro.isValid() && informaErro(erro));
    return !erro.isValid();
}

const Ficha::Campo* Ficha::campoDe(const QObject* objeto) const
{
    for (const Campo& c : m_campos)
        if (c.controle == objeto)
            return &c;
    return nullptr;
}

bool Ficha::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::ContextMenu:
        return true;
    case QEvent::MouseButtonPress:
        // Only right-button presses are swallowed; other buttons pass.
        return static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton;
    case QEvent::ShortcutOverride: {
        // Menu shortcuts go to the menus; every other Ctrl key stays here to be discarded.
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int codigo = Teclas::CodigoControle(tecla->key());
        // Plain keys, and Ctrl keys that have no control code, go on to the KeyPress handling.
        if (!(tecla->modifiers() & Qt::ControlModifier) || codigo == 0)
            return false;
        const QList<int>& atalhos = m_atalhosAmpliados ? Teclas::AtalhosMenuAmpliado() : Teclas::AtalhosMenu();
        // Ignoring the override lets a menu shortcut fire. Accepting it keeps the key as a
        // KeyPress, which trataTecla then consumes.
        if (atalhos.contains(codigo))
            evento->ignore();
        else
            evento->accept();
        return true;
    }
    case QEvent::KeyPress:
        return trataTecla(objeto, static_cast<QKeyEvent*>(evento));
    default:
        return QWidget::eventFilter(objeto, evento);
    }
}

void Ficha::proximoCampoDigitavel()
{
    // Enter passes over grey fields, including one given the focus by the program.
    const QWidget* inicio = QApplication::focusWidget();
    // Stops at any widget other than a read-only line edit. If every field is read-only, it stops
    // after a full round back to where it started.
    do {
        focusNextChild();
        const auto* campo = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
        if (!campo || !campo->isReadOnly())
            return;
    } while (QApplication::focusWidget() != inicio);
}

bool Ficha::trataTecla(QObject* objeto, QKeyEvent* tecla)
{
    if (Teclas::DescartaTeclaDescida(tecla->key(), tecla->modifiers()))
        return true;
    switch (tecla->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the grid keeps the grid's own handling.
        if (objeto == TDBG)
            return false;
        proximoCampoDigitavel();
        return true;
    case Qt::Key_Escape:
        // Escape in the grid or a field cancels only while Ok and Cancelar are shown.
        cancelaEdicao();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        // These keys keep their normal focus and editing behaviour.
        return false;
    default:
        break;
    }
    const Campo* campo = campoDe(objeto);
    // Objects that are not fields, such as the grid, get no key rules.
    if (!campo)
        return false;
    const QList<int>& atalhos = m_atalhosAmpliados ? Teclas::AtalhosMenuAmpliado() : Teclas::AtalhosMenu();
    return EntregaTeclaFiltrada(objeto, *tecla, campo->tipoTecla, campo->decimais, campo->menos, atalhos);
}

void Ficha::cancelaEdicao()
{
    // The panel is shown only while editing, so Escape while browsing does nothing.
    if (pancmdOkCancel->isVisible())
        cmdCancelar->click();
}

// Keys the buttons leave, Escape on Ok or Cancelar among them.
void Ficha::keyPressEvent(QKeyEvent* evento)
{
    // Only a plain Escape is taken; with a modifier the key goes to the base class.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        cancelaEdicao();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void Ficha::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // An empty grid while browsing puts the focus on Incluir, so that adding a row is the first
    // step offered.
    if (modelo().rowCount() == 0 && !CicloFicha::EmEdicao(m_estadoFicha))
        cmdIncluir->setFocus();
}
