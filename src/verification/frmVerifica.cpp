/*
 * Lists the pending items of the current declaration in a read-only grid, under a header that
 * MontaCabecalhoLista builds from the CNPJ, mofg, situation and counts. The constructor reads
 * everything from the program state and loads the model once. showEvent sizes and places the
 * window on its first show only, then restores the saved scroll offset. Enter or a double click on
 * a row goes to escolhe, which stores the row and accepts only when the list was opened with
 * abreLugar. posicao and linhaCorrente let a caller reopen the list where it stood.
 */
#include "frmVerifica.h"

#include "AjudaContexto.h"
#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "ImpressaoPendencias.h"
#include "PainelRebaixado.h"
#include "Twips.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Margins in twips between the window and the screen's available area; showEvent applies each on
// both sides.
constexpr int TopoTwips = 100;
constexpr int EsquerdaTwips = 120;
// Lines of a row: folder, sheet and place; or the credit in two lines and the message.
constexpr int LinhasPorPendencia = 4;

const QString Legenda = QStringLiteral(
    "ERRO  >>>  IMPEDE a gravação da declaração.\n"
    "AVISO >>>  NÃO IMPEDE a gravação da declaração. Além disso, não contempla todas as possibilidades de "
    "verificação e pode, inclusive, não se aplicar à situação da pessoa jurídica declarante.");

// The buttons are made without a parent; the layout set on the dialog in the constructor reparents
// them.
QPushButton* botao(const QString& nome, const QString& texto)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    // Enter belongs to the grid's rows, never to a button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmVerifica::frmVerifica(const ContextoJanela& contexto, bool abreLugar, PosicaoLista posicao)
    : QDialog(contexto.pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_contexto(contexto)
    , m_abreLugar(abreLugar)
    , m_posicaoInicial(posicao)
    , m_modelo(this)
    , TDBGrid1(new QTableView)
    , CmdImprimir(botao(QStringLiteral("CmdImprimir"), QStringLiteral("&Imprimir")))
    , CmdVisualizar(botao(QStringLiteral("CmdVisualizar"), QStringLiteral("&Visualizar")))
    , ComFechar(botao(QStringLiteral("ComFechar"), QStringLiteral("&Fechar")))
{
    setObjectName(QStringLiteral("frmVerifica"));
    setWindowTitle(QStringLiteral("Relação de Pendências"));
    AjudaContexto::define(this, ContextoAjuda::Pendencias);
    EstadoPrograma& estado = contexto.estado;

    // The error and warning counts come from estado, as the last verification left them, and are
    // not counted again from the rows.
    const CabecalhoLista c = MontaCabecalhoLista(estado.BancoDados, estado.DeclaracaoAtual.IdDeclaracao,
                                                 estado.QtdErros, estado.QtdAvisos);
    PanCgcPend = PainelRebaixado(QStringLiteral("PanCgcPend"), c.cnpj);
    PanMofgPend = PainelRebaixado(QStringLiteral("PanMofgPend"), c.mofg);
    Pandatapend = PainelRebaixado(QStringLiteral("Pandatapend"), c.situacao);
    PanErro = PainelRebaixado(QStringLiteral("PanErro"), c.erros);
    panAviso = PainelRebaixado(QStringLiteral("panAviso"), c.avisos);
    auto* lblLegenda = new QLabel(Legenda);
    lblLegenda->setObjectName(QStringLiteral("lblLegenda"));
    lblLegenda->setWordWrap(true);

    // A failed load is reported through the messages, but the dialog is still built around the
    // model.
    if (const QSqlError erro = m_modelo.carrega(estado.BancoDados); erro.isValid())
        contexto.mensagens.TrataErro(erro);
    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setModel(&m_modelo);
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    TDBGrid1->setWordWrap(true);
    TDBGrid1->setTextElideMode(Qt::ElideNone);
    TDBGrid1->verticalHeader()->hide();
    // A fixed height: sizing 30,000 rows to their contents would read them all.
    TDBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row gets the same height: with a line spacing of 15 pixels, each row is 15 × 4 + 6 =
    // 66 pixels tall.
    TDBGrid1->verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() * LinhasPorPendencia + 6);
    QHeaderView* colunas = TDBGrid1->horizontalHeader();
    colunas->setSectionResizeMode(ModeloPendencias::NomeDaFicha, QHeaderView::Interactive);
    colunas->setSectionResizeMode(ModeloPendencias::Definicao, QHeaderView::Interactive);
    colunas->setStretchLastSection(true);
    // The sheet name starts 30 'M' wide and the definition fits its header word plus 24 pixels;
    // both can be dragged, and the last column takes the rest.
    colunas->resizeSection(ModeloPendencias::NomeDaFicha, fontMetrics().horizontalAdvance(QLatin1Char('M')) * 30);
    colunas->resizeSection(ModeloPendencias::Definicao, fontMetrics().horizontalAdvance(QStringLiteral("Definição"))
                                                            + 24);
    // The filter lets eventFilter see Enter and Return before the grid handles them.
    TDBGrid1->installEventFilter(this);
    connect(TDBGrid1, &QTableView::doubleClicked, this, &frmVerifica::escolhe);
    // F1 on a row explains its code.
    connect(TDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (atual.isValid())
            AjudaContexto::defineAssunto(TDBGrid1, ContextoAjuda::Pendencia(m_modelo.linha(atual.row()).mensagem));
    });
    // qBound fits the saved row to the list as it is now: a saved row 50 in a 10-row list selects
    // row 9. An empty list selects nothing.
    if (m_modelo.rowCount() > 0)
        TDBGrid1->selectRow(qBound(0, posicao.linha, m_modelo.rowCount() - 1));

    // Print and preview get a context whose parent is this dialog, so their windows open over the
    // list.
    connect(CmdImprimir, &QPushButton::clicked, this, [this] { ImprimeListaPendencias(ContextoJanela{m_contexto.estado, m_contexto.mensagens, m_contexto.servicos, this}); });
    connect(CmdVisualizar, &QPushButton::clicked, this, [this] { VisualizaListaPendencias(ContextoJanela{m_contexto.estado, m_contexto.mensagens, m_contexto.servicos, this}); });
    // Closing by this button accepts with m_escolhido still empty, so LugarEscolhido has no row.
    connect(ComFechar, &QPushButton::clicked, this, &QDialog::accept);

    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(PanCgcPend);
    cabecalho->addWidget(PanMofgPend);
    cabecalho->addWidget(Pandatapend);
    cabecalho->addStretch(1);
    cabecalho->addWidget(PanErro);
    cabecalho->addWidget(panAviso);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(CmdImprimir);
    botoes->addWidget(CmdVisualizar);
    botoes->addWidget(ComFechar);
    botoes->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(cabecalho);
    layout->addWidget(lblLegenda);
    layout->addWidget(TDBGrid1, 1);
    layout->addLayout(botoes);
    TDBGrid1->setFocus();
}

void frmVerifica::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Only the first show places the window; later shows keep the size and position it already
    // has.
    if (m_posicionada)
        return;
    m_posicionada = true;
    // Falls back to the primary screen; with no screen at all the window keeps its size and the
    // scroll offset is not restored.
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    const qreal dpi = logicalDpiY();
    const QPoint canto(TwipsParaPixels(EsquerdaTwips, dpi), TwipsParaPixels(TopoTwips, dpi));
    // If TwipsParaPixels gives 8 and 7 pixels, a 1920×1040 area yields a fixed 1904×1026 window, 8
    // pixels in from the left and 7 down from the top of that area.
    setFixedSize(area.width() - 2 * canto.x(), area.height() - 2 * canto.y());
    move(area.topLeft() + canto);
    // Scrolled as far as it was when it closed, once the grid has its size.
    QTimer::singleShot(0, this, [this] { TDBGrid1->verticalScrollBar()->setValue(m_posicaoInicial.rolagem); });
}

const LinhaPendencia* frmVerifica::linhaCorrente() const
{
    const int linha = TDBGrid1->currentIndex().row();
    // With no current index the row is -1, which gives nullptr.
    return linha < 0 ? nullptr : &m_modelo.linha(linha);
}

PosicaoLista frmVerifica::posicao() const
{
    // qMax turns a missing current row (-1) into 0, so reopening selects the first row.
    return {qMax(0, TDBGrid1->currentIndex().row()), TDBGrid1->verticalScrollBar()->value()};
}

bool frmVerifica::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == TDBGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Both keys are consumed even when escolhe does nothing, so they never reach the dialog.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            escolhe(TDBGrid1->currentIndex());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmVerifica::escolhe(const QModelIndex& indice)
{
    // Without abreLugar the list is only for reading, and double clicks and Enter are ignored.
    if (!m_abreLugar || !indice.isValid())
        return;
    // The row is copied before accept, so LugarEscolhido still holds it after the dialog closes.
    m_escolhido = m_modelo.linha(indice.row());
    accept();
}
