/*
 * Shows the import's error list in a dialog. It has a header with the file's identification and
 * the error and warning counts, the legend, the grid over ModeloErrosImportacao, and print,
 * preview and close buttons. The model loads once in the constructor. Closing by any path goes
 * through done, which empties ERRO. The first show fixes the size to the screen's available area
 * less a margin.
 */
#include "frmErroImportacao.h"

#include "AjudaContexto.h"
#include "ComandosBanco.h"
#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "ImpressaoErrosImportacao.h"
#include "PainelRebaixado.h"
#include "Twips.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// These margins are in twips and are converted with the window's logical DPI in showEvent.
constexpr int TopoTwips = 100;
constexpr int EsquerdaTwips = 120;
// Lines of a row: the record type and its name, or a field in two lines.
constexpr int LinhasPorErro = 3;

const QString Legenda = QStringLiteral(
    "ERRO  >>>  IMPEDE a importação da declaração.\n"
    "AVISO  >>>  NÃO IMPEDE a importação da declaração. Além disso, não contempla  todas as possibilidades de "
    "verificação e pode,\n"
    "inclusive, não se aplicar  à situação da pessoa jurídica declarante.");

QPushButton* botao(const QString& nome, const QString& texto)
{
    // The button is created without a parent; it joins the dialog when its layout is installed.
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    return b;
}

} // namespace

frmErroImportacao::frmErroImportacao(const ContextoJanela& contexto, const CabecalhoErrosLista& dados)
    : QDialog(contexto.pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_contexto(contexto)
    , m_dados(dados)
    , m_modelo(this)
    , TDBGrid1(new QTableView)
    , CmdImprimir(botao(QStringLiteral("CmdImprimir"), QStringLiteral("&Imprimir")))
    , CmdVisualizar(botao(QStringLiteral("CmdVisualizar"), QStringLiteral("&Visualizar")))
    , ComFechar(botao(QStringLiteral("ComFechar"), QStringLiteral("&Fechar")))
{
    setObjectName(QStringLiteral("frmErroImportacao"));
    setWindowTitle(QStringLiteral("Relação de Pendências da Importação"));
    AjudaContexto::define(this, ContextoAjuda::ErrosImportacao);
    const QSqlDatabase& banco = contexto.estado.BancoDados;
    // A load error is reported through TrataErro, and the window still opens with the empty list
    // that the failed read leaves.
    if (const QSqlError erro = m_modelo.carrega(banco); erro.isValid())
        contexto.mensagens.TrataErro(erro);
    const auto& linhas = m_modelo.linhas();

    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(PainelRebaixado(QStringLiteral("PanCgcPend"), dados.cnpj));
    cabecalho->addWidget(PainelRebaixado(QStringLiteral("PanMofgPend"), dados.mofg));
    // An empty situation is shown as "Normal".
    cabecalho->addWidget(PainelRebaixado(QStringLiteral("Pandatapend"),
                                dados.situacao.isEmpty() ? QStringLiteral("Normal") : dados.situacao));
    cabecalho->addStretch(1);
    cabecalho->addWidget(PainelRebaixado(QStringLiteral("PanErro0"),
                                QStringLiteral("Erros - ") + QString::number(ContaErrosImportacao(linhas, "2"))));
    cabecalho->addWidget(PainelRebaixado(QStringLiteral("PanErro1"),
                                QStringLiteral("Avisos - ") + QString::number(ContaErrosImportacao(linhas, "4"))));
    auto* Label2 = new QLabel(Legenda);
    Label2->setObjectName(QStringLiteral("Label2"));

    TDBGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    TDBGrid1->setModel(&m_modelo);
    TDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    TDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    TDBGrid1->setWordWrap(true);
    TDBGrid1->setTextElideMode(Qt::ElideNone);
    TDBGrid1->verticalHeader()->hide();
    TDBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed height of three text lines plus 6 pixels gives room for the two-line record type and
    // for fields that wrap.
    TDBGrid1->verticalHeader()->setDefaultSectionSize(fontMetrics().lineSpacing() * LinhasPorErro + 6);
    QHeaderView* colunas = TDBGrid1->horizontalHeader();
    // Column widths are multiples of the width of 'M', so they follow the font.
    const int m = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    colunas->resizeSection(ModeloErrosImportacao::Registro, m * 7);
    colunas->resizeSection(ModeloErrosImportacao::TipoRegistro, m * 18);
    colunas->resizeSection(ModeloErrosImportacao::Definicao, fontMetrics().horizontalAdvance(QStringLiteral("Definição")) + 24);
    colunas->resizeSection(ModeloErrosImportacao::Campo, m * 22);
    colunas->setStretchLastSection(true);
    // The first row is selected only when there are rows.
    if (m_modelo.rowCount() > 0)
        TDBGrid1->selectRow(0);

    connect(CmdImprimir, &QPushButton::clicked, this, [this] {
        // Printing and preview get a context parented to this dialog, together with the header
        // data given at construction.
        ImprimeListaErrosImportacao(ContextoJanela{m_contexto.estado, m_contexto.mensagens, m_contexto.servicos, this},
                                    m_dados);
    });
    connect(CmdVisualizar, &QPushButton::clicked, this, [this] {
        VisualizaListaErrosImportacao(
            ContextoJanela{m_contexto.estado, m_contexto.mensagens, m_contexto.servicos, this}, m_dados);
    });
    // Fechar accepts, which passes through done and so empties ERRO.
    connect(ComFechar, &QPushButton::clicked, this, &QDialog::accept);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(CmdImprimir);
    botoes->addWidget(CmdVisualizar);
    botoes->addWidget(ComFechar);
    botoes->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(cabecalho);
    layout->addWidget(Label2);
    layout->addWidget(TDBGrid1, 1);
    layout->addLayout(botoes);
    TDBGrid1->setFocus();
}

void frmErroImportacao::done(int resultado)
{
    QSqlError erro;
    // The DELETE is retried while it fails and RepeteAposErro agrees. The dialog then closes
    // whatever the outcome.
    while (!ExecutaComando(m_contexto.estado.BancoDados, QStringLiteral("DELETE FROM ERRO"), {}, &erro)
           && RepeteAposErro(m_contexto.mensagens, erro)) {
    }
    QDialog::done(resultado);
}

void frmErroImportacao::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The size and position are set only on the first show.
    if (m_posicionada)
        return;
    m_posicionada = true;
    // Falls back to the primary screen. With no screen at all, the window keeps its size.
    const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    const qreal dpi = logicalDpiY();
    const QPoint canto(TwipsParaPixels(EsquerdaTwips, dpi), TwipsParaPixels(TopoTwips, dpi));
    // The margins apply on both sides: width less twice the left margin, height less twice the top
    // margin.
    setFixedSize(area.width() - 2 * canto.x(), area.height() - 2 * canto.y());
    move(area.topLeft() + canto);
}
