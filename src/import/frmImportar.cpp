/*
 * Lets the user pick a place, a folder and a file, then imports that file while showing its
 * identification and progress. The places fill DrvDrive, with "Outra pasta..." always last. The
 * chosen folder, kept in m_pasta, drives both the folder tree and the file list. ok() empties
 * ERRO, swaps the selection panel for the progress panel and runs LerDisquete to the end without
 * returning to the event loop. This window is the run's observer, so registro and identificacao
 * update and repaint the panel as records arrive. Afterwards the folder is read again, the errors
 * dialog opens if ERRO has rows, and DeclaracaoAtual is cleared.
 */
#include "frmImportar.h"

#include "AjudaContexto.h"
#include "ApoioJanelas.h"
#include "ComandosBanco.h"
#include "ContextosAjuda.h"
#include "EntregaTecla.h"
#include "EscolhaArquivos.h"
#include "EstadoPrograma.h"
#include "FiltraTecla.h"
#include "Formatacao.h"
#include "frmErroImportacao.h"
#include "ListaErrosImportacao.h"
#include "LocaisImportacao.h"
#include "NomesImportaveis.h"
#include "Servicos.h"
#include "Twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int IntervaloPinturaMs = 50;
// The error number handed to TrataErro when a place is no longer a directory.
constexpr int RunTimeDiscoNaoPronto = 71;
// Where the two counters sit, as the window was first laid out.
constexpr int EsquerdaQtdLinhasTwips = 2940;
// It also sizes the counters widget: the labels are placed with move() and have no layout, so its
// minimum width is this offset plus the last label's width.
constexpr int EsquerdaLidosTwips = 6280;
constexpr int EsquerdaLegendaLidosTwips = 3900;
const QString OutraPasta = QStringLiteral("Outra pasta...");
const QString TituloEscolhaPasta = QStringLiteral("Origem dos Dados");
// Each tree item keeps its absolute path under this role; double click and Enter read it back to
// open that folder.
constexpr int PapelCaminho = Qt::UserRole;

QLabel* rotulo(const QString& nome, const QString& texto = {})
{
    auto* lbl = new QLabel(texto);
    lbl->setObjectName(nome);
    // An empty value keeps its line, so the captions beside it are not squeezed.
    lbl->setMinimumHeight(lbl->fontMetrics().height());
    return lbl;
}

QPushButton* botao(const QString& nome, const QString& texto)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    return b;
}

// Both the main Return key and the keypad Enter count.
bool teclaEnter(int tecla)
{
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

// The folders of the path from the place's root down to the folder.
QStringList caminhoDesdeRaiz(const QString& raiz, const QString& pasta)
{
    QStringList cadeia;
    QDir d(pasta);
    const QString topo = QDir::cleanPath(raiz);
    // Walks upward with cdUp and prepends each folder, so the list runs from the top down and ends
    // with the folder itself. For raiz "/m/x" and pasta "/m/x/a/b" it gives "/m/x", "/m/x/a",
    // "/m/x/a/b". It stops at the root or when cdUp fails at the filesystem root. A folder outside
    // the root therefore yields its chain from the filesystem root, and the list is never empty.
    for (;;) {
        cadeia.prepend(d.absolutePath());
        // Both sides go through cleanPath, so a root given with a trailing separator still
        // matches.
        if (QDir::cleanPath(d.absolutePath()) == topo || !d.cdUp())
            break;
    }
    return cadeia;
}

QTreeWidgetItem* itemPasta(const QString& caminho, const QString& texto)
{
    auto* item = new QTreeWidgetItem(QStringList{texto});
    item->setData(0, PapelCaminho, caminho);
    return item;
}

} // namespace

frmImportar::frmImportar(const ContextoJanela& contexto)
    : JanelaModal(contexto.pai)
    , m_contexto(contexto)
    , Label1(rotulo(QStringLiteral("Label1"), QStringLiteral("Selecionar a origem dos dados.")))
    , Frame1(new QGroupBox(QStringLiteral(" Origem ")))
    , DrvDrive(new QComboBox)
    , DirDiretorio(new QTreeWidget)
    , Text1(new QLineEdit)
    , lstArquivos(new QListWidget)
    , cmdOk(botao(QStringLiteral("cmdOk"), QStringLiteral("&Ok")))
    , cmdCancelar(botao(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar")))
    , cmdAjuda(botao(QStringLiteral("cmdAjuda"), QStringLiteral("&Ajuda")))
    , fraDeclaracao(new QFrame)
    , ProgressBar1(new QProgressBar)
    , lblNome(rotulo(QStringLiteral("lblNome")))
    , lblCGC(rotulo(QStringLiteral("lblCGC")))
    , lblTributacao(rotulo(QStringLiteral("lblTributacao")))
    , lblTipo(rotulo(QStringLiteral("lblTipo")))
    , lblSituacao(rotulo(QStringLiteral("lblSituacao")))
    , lblDataEvento(rotulo(QStringLiteral("lblDataEvento")))
{
    setObjectName(QStringLiteral("frmImportar"));
    setWindowTitle(QStringLiteral("Importar Declaração"));
    // This flag set leaves the close button out of the title bar, so the window closes only
    // through reject(), which refuses while an import runs.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    AjudaContexto::define(this, ContextoAjuda::InstrucoesImportacao);

    Frame1->setObjectName(QStringLiteral("Frame1"));
    DrvDrive->setObjectName(QStringLiteral("DrvDrive"));
    DirDiretorio->setObjectName(QStringLiteral("DirDiretorio"));
    // The tree shows a single expanded chain with no decorations, and the user cannot fold it.
    // Mouse tracking lets the event filter set tool tips without a button held.
    DirDiretorio->setHeaderHidden(true);
    DirDiretorio->setMouseTracking(true);
    DirDiretorio->setRootIsDecorated(false);
    DirDiretorio->setItemsExpandable(false);
    Text1->setObjectName(QStringLiteral("Text1"));
    lstArquivos->setObjectName(QStringLiteral("lstArquivos"));
    lstArquivos->setMouseTracking(true);
    // Ok stays off until Text1 holds non-blank text or a file is clicked.
    cmdOk->setEnabled(false);

    auto* LblUnidade = rotulo(QStringLiteral("LblUnidade"), QStringLiteral("&Unidade Origem:"));
    LblUnidade->setBuddy(DrvDrive);
    auto* LblDiretorio = rotulo(QStringLiteral("LblDiretorio"), QStringLiteral("&Diretório Origem:"));
    LblDiretorio->setBuddy(DirDiretorio);
    auto* Label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Nome do Arquivo"));
    Label2->setBuddy(Text1);
    auto* origem = new QGridLayout(Frame1);
    origem->addWidget(LblUnidade, 0, 0);
    origem->addWidget(DrvDrive, 1, 0);
    origem->addWidget(LblDiretorio, 2, 0);
    origem->addWidget(DirDiretorio, 3, 0);
    origem->addWidget(Label2, 0, 1);
    origem->addWidget(Text1, 1, 1);
    // The file list spans rows 2 and 3, beside the folder label and the tree.
    origem->addWidget(lstArquivos, 2, 1, 2, 1);
    origem->setRowStretch(3, 1);

    fraDeclaracao->setObjectName(QStringLiteral("fraDeclaracao"));
    fraDeclaracao->setFrameShape(QFrame::StyledPanel);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    auto* contadores = new QWidget;
    const qreal dpi = logicalDpiX();
    const std::array<std::pair<QString, int>, 4> seq = {{{QStringLiteral("Qtd. Estimada de Registros: "), 0},
                                                         {QString(), EsquerdaQtdLinhasTwips},
                                                         {QStringLiteral("Qtd. Registros Lidos: "), EsquerdaLegendaLidosTwips},
                                                         {QString(), EsquerdaLidosTwips}}};
    // Four labels sit on one line: captions at 0 and 2, and values at 1 and 3, which registro
    // fills. Each is placed at its twips offset converted with the window's DPI and is at least
    // ten digits wide.
    for (std::size_t i = 0; i < seq.size(); ++i) {
        lblSeqReg[i] = rotulo(QStringLiteral("lblSeqReg%1").arg(i), seq[i].first);
        lblSeqReg[i]->setParent(contadores);
        lblSeqReg[i]->move(TwipsParaPixels(seq[i].second, dpi), 0);
        lblSeqReg[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
        lblSeqReg[i]->adjustSize();
    }
    contadores->setMinimumSize(TwipsParaPixels(EsquerdaLidosTwips, dpi) + lblSeqReg[3]->width(),
                               lblSeqReg[0]->height());
    auto* dados = new QFormLayout;
    dados->addRow(QStringLiteral("Nome Empresarial:"), lblNome);
    dados->addRow(QStringLiteral("CNPJ:"), lblCGC);
    dados->addRow(QStringLiteral("Mês/Ano:"), lblTributacao);
    dados->addRow(QStringLiteral("Tipo:"), lblTipo);
    dados->addRow(QStringLiteral("Situação:"), lblSituacao);
    dados->addRow(QStringLiteral("Data do Evento:"), lblDataEvento);
    auto* progresso = new QVBoxLayout(fraDeclaracao);
    progresso->addLayout(dados);
    progresso->addWidget(ProgressBar1);
    progresso->addWidget(contadores);
    // The progress panel stays hidden until ok() swaps it in for the selection panel.
    fraDeclaracao->hide();

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(cmdOk);
    botoes->addWidget(cmdCancelar);
    botoes->addWidget(cmdAjuda);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Frame1, 1);
    layout->addWidget(fraDeclaracao);
    layout->addLayout(botoes);
    resize(TwipsParaPixels(8000, dpi), TwipsParaPixels(5200, dpi));

    // Mouse moves arrive at the viewports, while keys and focus arrive at the widgets themselves,
    // so the filter is installed on both.
    for (QObject* o : {static_cast<QObject*>(Text1), static_cast<QObject*>(lstArquivos),
                       static_cast<QObject*>(DirDiretorio), static_cast<QObject*>(DirDiretorio->viewport()),
                       static_cast<QObject*>(lstArquivos->viewport())})
        o->installEventFilter(this);

    // activated is emitted only on a user choice, so the setCurrentIndex calls inside escolheLocal
    // do not call it again.
    connect(DrvDrive, &QComboBox::activated, this, &frmImportar::escolheLocal);
    connect(DirDiretorio, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { abrePasta(item->data(0, PapelCaminho).toString()); });
    connect(lstArquivos, &QListWidget::itemClicked, this, [this] { copiaArquivo(true); });
    // A double click copies the name and enables Ok before ok() runs, so ok()'s guard lets it
    // through.
    connect(lstArquivos, &QListWidget::itemDoubleClicked, this, [this] {
        copiaArquivo(true);
        ok();
    });
    // Whitespace alone counts as empty and turns Ok off.
    connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString& texto) { cmdOk->setEnabled(!texto.trimmed().isEmpty()); });
    connect(cmdOk, &QPushButton::clicked, this, &frmImportar::ok);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmImportar::reject);
    connect(cmdAjuda, &QPushButton::clicked, this, [this] { AbreAjuda(this); });

    preencheLocais();
    // With no places at all, index 0 is the "Outra pasta..." entry, so construction opens the
    // folder chooser straight away.
    escolheLocal(0);
}

void frmImportar::preencheLocais()
{
    // m_locais and the first items of DrvDrive share their indices. "Outra pasta..." goes last, so
    // any index at or past m_locais.size() means it.
    m_locais = LocaisImportacao(m_contexto.estado.PastaDados);
    for (const QString& local : std::as_const(m_locais))
        DrvDrive->addItem(local);
    DrvDrive->addItem(OutraPasta);
}

void frmImportar::escolheLocal(int indice)
{
    // Cancelling the chooser puts back the previously chosen item and changes nothing else.
    if (indice >= m_locais.size()) {
        const QString pasta = m_contexto.servicos.arquivos.pasta(TituloEscolhaPasta, QDir::homePath());
        if (pasta.isEmpty()) {
            DrvDrive->setCurrentIndex(m_localAnterior);
            return;
        }
        // A folder already listed is reused. A new one is appended to m_locais and inserted into
        // the combo just before "Outra pasta...", which keeps the indices aligned. With 2 places,
        // a new folder gets index 2 and "Outra pasta..." moves to 3.
        indice = static_cast<int>(m_locais.indexOf(pasta));
        if (indice < 0) {
            indice = static_cast<int>(m_locais.size());
            m_locais.append(pasta);
            DrvDrive->insertItem(indice, pasta);
        }
    }
    // A place that went away (a volume taken out) is a drive not ready.
    while (!QFileInfo(m_locais[indice]).isDir()) {
        // The check repeats while TrataErro answers Sim or Repetir. Any other answer falls back to
        // the first place.
        const int resposta = m_contexto.mensagens.TrataErro(RunTimeDiscoNaoPronto, QStringLiteral("Disk not ready"));
        if (resposta == Resposta::Sim || resposta == Resposta::Repetir)
            continue;
        indice = 0;
        break;
    }
    DrvDrive->setCurrentIndex(indice);
    m_localAnterior = indice;
    // The folder is reopened only when none is open yet or LocalDaPasta does not give this index
    // for it. Choosing the same place again keeps the folder the user had gone down into.
    if (m_pasta.isEmpty() || LocalDaPasta(m_locais, m_pasta) != indice)
        abrePasta(m_locais[indice]);
}

void frmImportar::abrePasta(const QString& pasta)
{
    // The path is normalised with a trailing separator, as pastaAtual() promises. The file list
    // depends on both the folder and AnoExercicio.
    m_pasta = Formatacao::ComBarraFinal(QDir(pasta).absolutePath());
    mostraPastas();
    lstArquivos->clear();
    lstArquivos->addItems(ArquivosImportaveis(m_pasta, m_contexto.estado.AnoExercicio));
    // A freshly filled list may have no current, selected item; then the name typed in Text1 is
    // left as it is.
    if (QListWidgetItem* item = lstArquivos->currentItem(); item && item->isSelected())
        Text1->setText(item->text());
}

void frmImportar::mostraPastas()
{
    DirDiretorio->clear();
    // A folder under no place is drawn from the first place. With no places at all, value() falls
    // back to the filesystem root.
    const int local = std::max(LocalDaPasta(m_locais, m_pasta), 0);
    const QStringList cadeia = caminhoDesdeRaiz(m_locais.value(local, QDir::rootPath()), m_pasta);
    QTreeWidgetItem* pai = nullptr;
    for (const QString& caminho : cadeia) {
        const QString nome = QDir(caminho).dirName();
        // The top item shows the full native path and the items below it show only their own
        // names. An empty dirName, as at a filesystem root, also falls back to the path.
        auto* item = itemPasta(caminho, pai && !nome.isEmpty() ? nome : QDir::toNativeSeparators(caminho));
        if (pai)
            pai->addChild(item);
        else
            DirDiretorio->addTopLevelItem(item);
        item->setExpanded(true);
        pai = item;
    }
    const QDir atual(m_pasta);
    // pai is set here because the chain always holds at least the folder itself. Subfolders follow
    // in case-insensitive name order, without . and ..
    for (const QString& nome : atual.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        pai->addChild(itemPasta(atual.filePath(nome), nome));
    // Making the open folder current means Enter in the tree reopens it until the user moves to a
    // subfolder.
    DirDiretorio->setCurrentItem(pai);
}

void frmImportar::copiaArquivo(bool ativaOk)
{
    const QListWidgetItem* item = lstArquivos->currentItem();
    if (!item)
        return;
    Text1->setText(item->text());
    // On focus-in only the name is copied. The caller decides whether Ok is enabled and takes
    // focus.
    if (!ativaOk)
        return;
    cmdOk->setEnabled(true);
    cmdOk->setFocus();
}

void frmImportar::ok()
{
    // This guard turns away calls made while Ok is off, such as during a run.
    if (!cmdOk->isEnabled())
        return;
    EstadoPrograma& estado = m_contexto.estado;
    Label1->hide();
    Frame1->hide();
    fraDeclaracao->show();
    QSqlError erro;
    // The DELETE is retried while it fails and RepeteAposErro asks to retry. Once the user gives
    // up, the import goes on anyway.
    while (!ExecutaComando(estado.BancoDados, QStringLiteral("DELETE FROM ERRO"), {}, &erro)
           && RepeteAposErro(m_contexto.mensagens, erro)) {
    }
    // With both buttons off, reject() and Escape do nothing and another Ok cannot start a second
    // run during this one.
    cmdOk->setEnabled(false);
    cmdCancelar->setEnabled(false);
    // Invalidating the timer makes the first record of the run paint at once.
    m_ultimaPintura.invalidate();
    setCursor(Qt::WaitCursor);
    const ResultadoImportacao resultado
        = LerDisquete(estado.BancoDados, m_pasta, Text1->text(), m_contexto.mensagens, *this);
    unsetCursor();

    // Cancelar comes back first, so the errors dialog opened below leaves this window closable
    // afterwards.
    cmdCancelar->setEnabled(true);
    // The folder stays chosen for the next file; its list is read again
    // (the run may have changed it) and Ok follows the name left in Text1.
    const QString arquivo = Text1->text();
    abrePasta(m_pasta);
    Text1->setText(arquivo);
    cmdOk->setEnabled(!arquivo.trimmed().isEmpty());
    fraDeclaracao->hide();
    Label1->show();
    Frame1->show();
    repaint();

    // The errors dialog depends on rows left in ERRO, not on the run's result.
    if (ExistemErrosImportacao(estado.BancoDados)) {
        frmErroImportacao erros(m_contexto, MontaCabecalhoErros(estado.BancoDados, resultado.identificacaoErros));
        erros.exec();
    }
    if (resultado.erroGrave) {
        // The R01 check's row, should a failed run have left it.
        while (!ExecutaComando(estado.BancoDados, QStringLiteral("DELETE FROM DECLARACAO WHERE In_Operacao = 3"), {},
                               &erro)
               && RepeteAposErro(m_contexto.mensagens, erro)) {
        }
    }
    // The same clearing happens again in done() on every close.
    LimpaDeclaracao(estado.DeclaracaoAtual);
}

void frmImportar::registro(int qtdLinhas, int numeroSequencia, const QString& tipo)
{
    // The trailer ends the records (a receipt after it is not read): the bar
    // is full, and painted, before the run's closing message covers it.
    const bool trailer = tipo.startsWith(QLatin1String("T9"));
    // A maximum of at least 1 keeps the bar from a zero range when the estimate is 0. For an
    // estimate of 200, sequence 250 shows 200 and -1 shows 0, while the counter labels show the
    // raw numbers.
    ProgressBar1->setMaximum(std::max(qtdLinhas, 1));
    ProgressBar1->setValue(trailer ? ProgressBar1->maximum()
                                   : std::clamp(numeroSequencia, 0, ProgressBar1->maximum()));
    lblSeqReg[1]->setText(QString::number(qtdLinhas));
    lblSeqReg[3]->setText(QString::number(numeroSequencia));
    pinta(trailer);
}

void frmImportar::identificacao(const IdentificacaoImportada& dados)
{
    lblNome->setText(dados.nomeEmpresarial);
    lblCGC->setText(dados.cnpj);
    lblTributacao->setText(dados.mes);
    lblTipo->setText(dados.tipo);
    lblSituacao->setText(dados.situacao);
    lblDataEvento->setText(dados.dataEvento);
    // The identification is painted at once, whatever the throttle says.
    pinta(true);
}

// The run does not go back to the event loop: the panel is painted here, at
// most every 50 ms so a long file is not slowed by its own progress.
void frmImportar::pinta(bool forca)
{
    // A forced paint, or the first one after invalidate(), always goes through. repaint() is used
    // rather than update() because no event loop runs during the import to deliver the update.
    if (!forca && m_ultimaPintura.isValid() && m_ultimaPintura.elapsed() < IntervaloPinturaMs)
        return;
    m_ultimaPintura.start();
    fraDeclaracao->repaint();
}

void frmImportar::keyPressEvent(QKeyEvent* evento)
{
    // Escape is consumed even when Cancelar is off, so it never reaches the base dialog during a
    // run.
    if (evento->key() == Qt::Key_Escape) {
        if (cmdCancelar->isEnabled())
            cmdCancelar->click();
        return;
    }
    // Enter without modifiers clicks Ok only if it is enabled. It is consumed either way, so the
    // base dialog's default-button handling never acts.
    if (teclaEnter(evento->key()) && evento->modifiers() == Qt::NoModifier) {
        if (cmdOk->isEnabled())
            cmdOk->click();
        return;
    }
    JanelaModal::keyPressEvent(evento);
}

bool frmImportar::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseMove) {
        // The item under the pointer, whole, for names wider than the list.
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        // Tool tips change only while no mouse button is held. Returning false lets the views
        // still handle the move.
        if (mouse->buttons() == Qt::NoButton) {
            if (objeto == DirDiretorio->viewport()) {
                const QTreeWidgetItem* item = DirDiretorio->itemAt(mouse->position().toPoint());
                DirDiretorio->setToolTip(item ? item->text(0) : QString());
            } else if (objeto == lstArquivos->viewport()) {
                const QListWidgetItem* item = lstArquivos->itemAt(mouse->position().toPoint());
                lstArquivos->setToolTip(item ? item->text() : QString());
            }
        }
        return false;
    }
    // Entering the list copies the current name without enabling Ok.
    if (evento->type() == QEvent::FocusIn && objeto == lstArquivos) {
        copiaArquivo(false);
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return JanelaModal::eventFilter(objeto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // Escape in Text1 is swallowed: it neither reaches the line edit nor closes the window.
    if (objeto == Text1 && tecla->key() == Qt::Key_Escape)
        return true;
    if (teclaEnter(tecla->key())) {
        // Enter in the tree opens the current folder, which moves one level down the chain.
        if (objeto == DirDiretorio) {
            if (const QTreeWidgetItem* item = DirDiretorio->currentItem())
                abrePasta(item->data(0, PapelCaminho).toString());
            return true;
        }
        if (objeto == lstArquivos) {
            copiaArquivo(true);
            return true;
        }
        // Enter in Text1 only moves focus to Ok, and only when Ok is enabled.
        if (objeto == Text1) {
            if (cmdOk->isEnabled())
                cmdOk->setFocus();
            return true;
        }
    }
    if (objeto == Text1)
        return EntregaTeclaFiltrada(Text1, *tecla, QStringLiteral("2"), false, false, Teclas::AtalhosMenu());
    return false;
}

void frmImportar::reject()
{
    // Every route to reject, Escape included, is ignored while Cancelar is off, which is exactly
    // while an import runs.
    if (cmdCancelar->isEnabled())
        JanelaModal::reject();
}

void frmImportar::done(int resultado)
{
    // Every close, accepted or not, clears DeclaracaoAtual.
    LimpaDeclaracao(m_contexto.estado.DeclaracaoAtual);
    JanelaModal::done(resultado);
}
