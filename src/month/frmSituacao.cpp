/*
 * Shows where each company stands for one month in a table the user can sort and filter. The view
 * shows the proxy FiltroSituacao over ModeloSituacao, so every row index taken from the view is
 * mapped to the source before it reaches the model. Changing the month reloads the model through
 * carrega, while the radio buttons only change the proxy's filter. Verification works on model
 * rows, export writes every model row, and the printout walks the proxy as it is shown.
 * Double-click or Enter opens the row's declaration and accepts the dialog, setting the flag that
 * DeclaracaoAberta reports.
 */
#include "frmSituacao.h"

#include "AjudaContexto.h"
#include "ContextosAjuda.h"
#include "EscolhaArquivos.h"
#include "EstadoPrograma.h"
#include "Impressora.h"
#include "Inicializacao.h"
#include "JanelaProgresso.h"
#include "Mensagens.h"
#include "ModeloSituacao.h"
#include "SelecaoDeclaracoes.h"
#include "Servicos.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>

namespace {

// Used both as the window title and as the heading of the printout.
const QString Titulo = QStringLiteral("Situação das Declarações");

} // namespace

frmSituacao::frmSituacao(EstadoPrograma& estado, Mensageiro& mensagens, Servicos& servicos, const QDate& hoje,
                         QWidget* pai)
    : JanelaModal(pai)
    , m_estado(estado)
    , m_mensagens(mensagens)
    , m_servicos(servicos)
    , m_hoje(hoje)
    , m_modelo(new ModeloSituacao(this))
    , m_filtro(new FiltroSituacao(*m_modelo, this))
    , dtMes(new QDateEdit)
    , optPendentes(new QRadioButton(QStringLiteral("&Pendentes")))
    , optAtrasadas(new QRadioButton(QStringLiteral("A&trasadas")))
    , optTodas(new QRadioButton(QStringLiteral("T&odas")))
    , grdSituacao(new QTableView)
    , cmdVerificar(new QPushButton(QStringLiteral("&Verificar")))
    , cmdExportar(new QPushButton(QStringLiteral("&Exportar...")))
    , cmdImprimir(new QPushButton(QStringLiteral("&Imprimir")))
    , cmdFechar(new QPushButton(QStringLiteral("&Fechar")))
{
    setWindowTitle(Titulo);
    AjudaContexto::define(this, ContextoAjuda::SituacaoDeclaracoes);
    dtMes->setObjectName(QStringLiteral("dtMes"));
    optPendentes->setObjectName(QStringLiteral("optPendentes"));
    optAtrasadas->setObjectName(QStringLiteral("optAtrasadas"));
    optTodas->setObjectName(QStringLiteral("optTodas"));
    grdSituacao->setObjectName(QStringLiteral("grdSituacao"));
    cmdVerificar->setObjectName(QStringLiteral("cmdVerificar"));
    cmdExportar->setObjectName(QStringLiteral("cmdExportar"));
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdFechar->setObjectName(QStringLiteral("cmdFechar"));

    const QString padrao = Situacao::MesPadrao(hoje);
    dtMes->setDisplayFormat(QStringLiteral("MM/yyyy"));
    // A month typed digit by digit passes through others ("1" before "12"):
    // the table loads the month confirmed, not each one on the way.
    dtMes->setKeyboardTracking(false);
    // The default month comes as yyyyMM text. For "201606", left(4) gives the year 2016 and mid(4)
    // gives the month 6; the day is fixed at 1 because only the month and year are shown.
    dtMes->setDate(QDate(padrao.left(4).toInt(), padrao.mid(4).toInt(), 1));
    auto* rotuloMes = new QLabel(QStringLiteral("&Mês"));
    rotuloMes->setBuddy(dtMes);

    auto* filtros = new QGroupBox(QStringLiteral("Mostrar"));
    auto* lf = new QHBoxLayout(filtros);
    lf->addWidget(optPendentes);
    lf->addWidget(optAtrasadas);
    lf->addWidget(optTodas);
    // This runs before the toggled connections are made further down, so it starts no filtra call
    // during construction.
    optTodas->setChecked(true);

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotuloMes);
    topo->addWidget(dtMes);
    topo->addWidget(filtros, 1);

    grdSituacao->setModel(m_filtro);
    grdSituacao->setSortingEnabled(true);
    // This is only the starting order. With sorting enabled the user can re-sort by header, and
    // the printout follows whatever order the proxy then has.
    grdSituacao->sortByColumn(ModeloSituacao::CNPJ, Qt::AscendingOrder);
    grdSituacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSituacao->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdSituacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSituacao->setTabKeyNavigation(false);
    grdSituacao->verticalHeader()->hide();
    grdSituacao->horizontalHeader()->setStretchLastSection(true);
    // Lets eventFilter take Return and Enter on the table, so those keys open the current row
    // instead of reaching the dialog.
    grdSituacao->installEventFilter(this);

    auto* botoes = new QDialogButtonBox;
    botoes->addButton(cmdVerificar, QDialogButtonBox::ActionRole);
    botoes->addButton(cmdExportar, QDialogButtonBox::ActionRole);
    botoes->addButton(cmdImprimir, QDialogButtonBox::ActionRole);
    botoes->addButton(cmdFechar, QDialogButtonBox::RejectRole);
    // No button is auto-default, so Enter never presses a dialog button. The table's event filter
    // handles it instead.
    for (QPushButton* b : {cmdVerificar, cmdExportar, cmdImprimir, cmdFechar})
        b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(grdSituacao, 1);
    layout->addWidget(botoes);
    // This is only the starting size. mostraColunas may widen the window after each load.
    resize(1250, 480);

    setTabOrder(dtMes, optPendentes);
    setTabOrder(optPendentes, optAtrasadas);
    setTabOrder(optAtrasadas, optTodas);
    setTabOrder(optTodas, grdSituacao);
    setTabOrder(grdSituacao, cmdVerificar);

    // Each confirmed date reloads the whole month. Because setDate above ran before this
    // connection, it did not trigger a load.
    connect(dtMes, &QDateEdit::dateChanged, this, &frmSituacao::carrega);
    for (QRadioButton* o : {optPendentes, optAtrasadas, optTodas})
        connect(o, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                filtra();
        });
    connect(grdSituacao, &QTableView::doubleClicked, this, &frmSituacao::abre);
    connect(cmdVerificar, &QPushButton::clicked, this, &frmSituacao::verifica);
    connect(cmdExportar, &QPushButton::clicked, this, &frmSituacao::exporta);
    connect(cmdImprimir, &QPushButton::clicked, this, &frmSituacao::imprime);
    connect(cmdFechar, &QPushButton::clicked, this, &QDialog::reject);

    // The first load runs once every connection is in place. Its rows decide how far mostraColunas
    // widens the window.
    carrega();
    grdSituacao->setFocus();
}

QString frmSituacao::mes() const
{
    // This yyyyMM text is the month key for loading and the suffix of the suggested CSV name.
    return dtMes->date().toString(QStringLiteral("yyyyMM"));
}

void frmSituacao::carrega()
{
    QSqlError erro;
    QVector<SituacaoDeclaracao> linhas =
        Situacao::Carrega(m_estado.BancoDados, QDir(m_estado.PastaDados).filePath(PastaDeclaracoesGravadas), mes(),
                          m_hoje, &erro);
    // On an error the message is shown, but the model still receives whatever rows came back,
    // which may be none.
    if (erro.isValid())
        m_mensagens.TrataErro(erro);
    m_modelo->define(std::move(linhas));
    grdSituacao->resizeColumnsToContents();
    mostraColunas();
    // The cursor goes on the first visible row only when the filter leaves at least one row.
    if (m_filtro->rowCount() > 0)
        grdSituacao->setCurrentIndex(m_filtro->index(0, 0));
}

// The days and the fine are the last columns: the window widens, as far as
// the screen allows, rather than leave them out of sight.
void frmSituacao::mostraColunas()
{
    const QMargins margens = layout()->contentsMargins();
    // The needed width is the full header length, plus the frame on both sides, one scroll bar and
    // the layout's side margins. For example, a 1300 header, 1 px frames, a 16 px scroll bar and
    // 11 px margins need 1300+2+16+22 = 1340.
    const int necessaria = grdSituacao->horizontalHeader()->length() + 2 * grdSituacao->frameWidth()
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + margens.left() + margens.right();
    const QRect tela = screen()->availableGeometry();
    // The width is capped at the screen's free width minus the window decoration. On a 1280-wide
    // screen with 2 px of decoration, 1340 becomes 1278.
    const int largura = qMin(necessaria, tela.width() - (frameGeometry().width() - width()));
    // The window only ever grows here. A narrower month never shrinks it.
    if (largura <= width())
        return;
    resize(largura, height());
    // Once the window is shown, it is shifted left by as much as its right edge passes the screen,
    // but never past the screen's left edge. During construction it is not yet visible, so only
    // the size changes.
    if (isVisible() && frameGeometry().right() > tela.right())
        move(qMax(tela.left(), x() - (frameGeometry().right() - tela.right())), y());
}

void frmSituacao::filtra()
{
    // Todas is the fallback whenever neither of the other two buttons is checked.
    m_filtro->defineFiltro(optPendentes->isChecked() ? FiltroSituacao::Filtro::Pendentes
                               : optAtrasadas->isChecked() ? FiltroSituacao::Filtro::Atrasadas
                                                           : FiltroSituacao::Filtro::Todas);
    // After each filter change the cursor returns to the first row, if any row is left.
    if (m_filtro->rowCount() > 0)
        grdSituacao->setCurrentIndex(m_filtro->index(0, 0));
}

bool frmSituacao::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == grdSituacao && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Only Return and Enter on the table are consumed. Every other key and object goes on to
        // the base filter.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            abre();
            return true;
        }
    }
    return JanelaModal::eventFilter(objeto, evento);
}

void frmSituacao::abre()
{
    const QModelIndex atual = grdSituacao->currentIndex();
    if (!atual.isValid())
        return;
    // The view's index belongs to the proxy, so it is mapped to a model row before the row is
    // read.
    const SituacaoDeclaracao& s = m_modelo->linha(m_filtro->mapToSource(atual).row());
    // An id of 0 marks a company with no declaration for this month. It gets an information box
    // instead of being opened.
    if (s.idDeclaracao == 0) {
        m_mensagens.MensagemLiteral(QStringLiteral("A empresa não tem declaração deste mês."), Estilo::Informacao);
        return;
    }
    // When opening fails, the dialog stays open and m_aberta stays false.
    if (!AbreDeclaracao(m_estado, s.idDeclaracao))
        return;
    m_aberta = true;
    // The flag is set before accept, so the caller sees DeclaracaoAberta true as soon as exec
    // returns.
    accept();
}

void frmSituacao::verifica()
{
    QList<int> quais;
    for (const QModelIndex& i : grdSituacao->selectionModel()->selectedRows())
        quais << m_filtro->mapToSource(i).row();
    if (quais.size() <= 1)
        quais.clear(); // one highlighted row is only the cursor: verify all
    bool concluida = false;
    QString motivo;
    JanelaProgresso progresso(QStringLiteral("Verificar Pendências"), QStringLiteral("Verificando as declarações..."),
                              this);
    // The progress window runs this lambda, which writes concluida and motivo by reference. An
    // empty quais list asks for every row to be verified.
    progresso.executa([&](Progresso& p) {
        concluida = Situacao::Verifica(m_estado.BancoDados, m_modelo->linhas(), quais, p, &motivo);
    });
    // The model is refreshed even when verification did not finish, so any rows already updated
    // show their new state.
    m_modelo->atualiza();
    grdSituacao->setFocus();
    // The box appears only for an unfinished run that gave a reason. An unfinished run with an
    // empty reason shows nothing.
    if (!concluida && !motivo.isEmpty())
        m_mensagens.MensagemLiteral(motivo, Estilo::Exclamacao);
}

void frmSituacao::exporta()
{
    // The suggested file sits in the data folder and is named after the month, for example
    // situacao-201606.csv.
    const QString caminho = m_servicos.arquivos.arquivoParaGravar(
        QStringLiteral("Exportar Situação das Declarações"),
        QDir(m_estado.PastaDados).filePath(QStringLiteral("situacao-%1.csv").arg(mes())),
        QStringLiteral("Arquivos CSV (*.csv)"));
    // An empty path means the user cancelled the save dialog, and nothing is written.
    if (caminho.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit. When any step
    // fails, an existing file at that path is left as it was.
    QSaveFile arquivo(caminho);
    // The CSV is built from the model's rows, not the proxy's. It therefore includes rows the
    // current filter hides, in model order. The chain stops at the first failing step, and
    // errorString describes that step.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(Situacao::Csv(m_modelo->linhas()).toUtf8()) < 0
        || !arquivo.commit())
        m_mensagens.MensagemLiteral(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                        .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()),
                                    Estilo::Critico);
}

void frmSituacao::imprime()
{
    if (!m_servicos.impressora.instalada()) {
        m_mensagens.Mensagem(QStringLiteral("990401"), Estilo::Critico);
        return;
    }
    // When preparing the document returns false, printing stops without a message of its own here.
    if (!m_servicos.impressora.preparaDocumento(m_servicos.arquivos))
        return;
    QString html = QStringLiteral("<h3>%1 — %2</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>")
                       .arg(Titulo, dtMes->date().toString(QStringLiteral("MM/yyyy")));
    // Headers and cells come from the proxy, so the printout has the same columns, filter and sort
    // as the screen. Every text is HTML-escaped before it goes into the table.
    for (int c = 0; c < m_filtro->columnCount(); ++c)
        html += QStringLiteral("<th>%1</th>").arg(m_filtro->headerData(c, Qt::Horizontal).toString().toHtmlEscaped());
    html += QStringLiteral("</tr>");
    for (int l = 0; l < m_filtro->rowCount(); ++l) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < m_filtro->columnCount(); ++c)
            html += QStringLiteral("<td>%1</td>").arg(m_filtro->index(l, c).data().toString().toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    // Ten columns on a landscape page, lines broken only between words: a
    // CNPJ, a date or a receipt number is never split. The printer keeps its
    // orientation for other printouts.
    QTextDocument documento;
    QTextOption quebra = documento.defaultTextOption();
    quebra.setWrapMode(QTextOption::WordWrap);
    documento.setDefaultTextOption(quebra);
    documento.setHtml(html + QStringLiteral("</table>"));
    QPagedPaintDevice& dispositivo = m_servicos.impressora.dispositivo();
    // The printer's current orientation is saved so it can be restored after this landscape
    // printout.
    const QPageLayout::Orientation orientacao = dispositivo.pageLayout().orientation();
    dispositivo.setPageOrientation(QPageLayout::Landscape);
    documento.print(&dispositivo);
    dispositivo.setPageOrientation(orientacao);
}
