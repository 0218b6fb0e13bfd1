/*
 * Lists the saved declarations in a grid so the user can choose rows, then transmits them (RecNet
 * mode) or prints their receipts (Recibo mode). The constructor fills m_linhas once and
 * preencheGrade copies it into the grid, including after each re-sort. selecaoMudou keeps
 * m_ordemSelecao in the order rows were picked, and it also decides whether Ok and the
 * same-certificate box are enabled. ok walks that order through trataLinha. The m_trabalhando flag
 * blocks closing the dialog and keeps Ok disabled while that loop runs.
 */
#include "frmMostraDclaGerada.h"

#include "AjudaContexto.h"
#include "ContextosAjuda.h"
#include "EnvioDeclaracao.h"
#include "EstadoPrograma.h"
#include "ImpressaoRecibo.h"
#include "Mensagens.h"
#include "TransmitirDeclaracao.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Gives the text shown in one cell for column coluna. The default case serves ColTransmitida and
// any other value.
QString TextoColuna(const QSqlDatabase& banco, const DeclaracaoGravada& l, int coluna)
{
    switch (coluna) {
    case frmMostraDclaGerada::ColCNPJ:
        return ExibeGravada::Cnpj(l.cnpj);
    case frmMostraDclaGerada::ColMesAno:
        return ExibeGravada::MesAno(banco, l.mesAno);
    case frmMostraDclaGerada::ColNome:
        return l.nome;
    case frmMostraDclaGerada::ColSituacao:
        return ExibeGravada::Situacao(banco, l.situacao);
    case frmMostraDclaGerada::ColDataEvento:
        return ExibeGravada::DataEvento(l.dataEvento);
    case frmMostraDclaGerada::ColTipo:
        return l.tipo;
    case frmMostraDclaGerada::ColArquivoTexto:
        return l.arquivoTexto;
    case frmMostraDclaGerada::ColRetificadora:
        // The hidden retificadora column holds "1" or "0" instead of a boolean.
        return l.retificadora ? QStringLiteral("1") : QStringLiteral("0");
    case frmMostraDclaGerada::ColVersaoBanco:
        return l.versaoBanco;
    default:
        return l.transmitida;
    }
}

// The same text is used as the window title and, through m_tituloMensagens, as the title of
// message boxes.
QString TituloJanela(ModoListaGravadas modo)
{
    return modo == ModoListaGravadas::RecNet
        ? QStringLiteral("Transmitir via Internet - Declarações gravadas para entrega à ORX")
        : QStringLiteral("Imprimir Recibo - Declarações gravadas para entrega à ORX");
}

} // namespace

frmMostraDclaGerada::frmMostraDclaGerada(const ContextoJanela& contexto, BibliotecaTransmissao& biblioteca,
                                         ModoListaGravadas modo, const QString& pastaGravadas)
    : JanelaModal(contexto.pai)
    , m_contexto(contexto)
    , m_biblioteca(biblioteca)
    , m_modo(modo)
    , m_tituloMensagens(contexto.mensagens, TituloJanela(modo))
    , lblSelecao(new QLabel)
    , grdDeclaracoes(new QTableWidget(0, QtdColunas))
    , chkTransmitirDigital(new QCheckBox(QStringLiteral("Transmitir Utilizando Certificação Digital")))
    , chkMesmoCertificado(new QCheckBox(QStringLiteral("Transmitir Utilizando Mesmo Certificado")))
    , cmdOk(new QPushButton(QStringLiteral("&Ok")))
    , cmdTodas(new QPushButton(QStringLiteral("&Todas")))
    , cmdCancelar(new QPushButton(QStringLiteral("&Cancelar")))
{
    const bool recNet = modo == ModoListaGravadas::RecNet;
    setObjectName(QStringLiteral("frmMostraDclaGerada"));
    setWindowTitle(TituloJanela(modo));
    // Gives a title bar without close or system buttons, so the window can only be left through
    // the dialog's own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    AjudaContexto::define(this, recNet ? ContextoAjuda::Transmitir : ContextoAjuda::ImprimirRecibo);
    lblSelecao->setObjectName(QStringLiteral("lblSelecao"));
    lblSelecao->setText(recNet ? QStringLiteral("Selecionar as declarações a serem transmitidas.")
                               : QStringLiteral("Selecionar as declarações para impressão do recibo."));
    grdDeclaracoes->setObjectName(QStringLiteral("grdDeclaracoes"));
    grdDeclaracoes->setHorizontalHeaderLabels({QStringLiteral("CNPJ"), QStringLiteral("Mês/ano"),
                                               QStringLiteral("Nome Empresarial"), QStringLiteral("Situação"),
                                               QStringLiteral("Data do Evento"), QStringLiteral("Tipo"),
                                               QStringLiteral("Arquivo Texto"), QStringLiteral("In_Retificadora"),
                                               QStringLiteral("Versao_Banco"), QStringLiteral("Transmitida")});
    // These columns still receive text in preencheGrade but are never shown to the user.
    for (int coluna : {ColArquivoTexto, ColRetificadora, ColVersaoBanco})
        grdDeclaracoes->setColumnHidden(coluna, true);
    grdDeclaracoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets the user pick several rows with Ctrl or Shift, and each pick goes
    // through selecaoMudou.
    grdDeclaracoes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdDeclaracoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDeclaracoes->verticalHeader()->hide();
    grdDeclaracoes->horizontalHeader()->setSectionResizeMode(ColNome, QHeaderView::Stretch);
    lblSelecao->setBuddy(grdDeclaracoes);
    chkTransmitirDigital->setObjectName(QStringLiteral("chkTransmitirDigital"));
    // The certificate box exists only for transmission; in Recibo mode it stays hidden, so
    // selecaoMudou never shows the same-certificate box.
    chkTransmitirDigital->setVisible(recNet);
    chkMesmoCertificado->setObjectName(QStringLiteral("chkMesmoCertificado"));
    chkMesmoCertificado->hide();
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdTodas->setObjectName(QStringLiteral("cmdTodas"));
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // Both buttons start disabled; preencheGrade and selecaoMudou enable them from the rows and
    // the selection.
    cmdOk->setEnabled(false);
    cmdTodas->setEnabled(false);

    auto* botoes = new QDialogButtonBox;
    botoes->addButton(cmdOk, QDialogButtonBox::AcceptRole);
    botoes->addButton(cmdTodas, QDialogButtonBox::ActionRole);
    botoes->addButton(cmdCancelar, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblSelecao);
    layout->addWidget(grdDeclaracoes);
    layout->addWidget(chkTransmitirDigital);
    layout->addWidget(chkMesmoCertificado);
    layout->addWidget(botoes);
    resize(820, 420);

    // Rows are loaded before the signals are connected, so building the grid for the first time
    // triggers no slot except the explicit selecaoMudou call.
    m_linhas = ListaDeclaracoesGravadas(pastaGravadas, modo, m_contexto.mensagens);
    preencheGrade();

    // A header click re-sorts the list, but only the CNPJ and Nome columns respond (see
    // ordenaPor).
    connect(grdDeclaracoes->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmMostraDclaGerada::ordenaPor);
    connect(grdDeclaracoes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmMostraDclaGerada::selecaoMudou);
    // A double-click goes through the Ok button, so it does nothing while Ok is disabled (no
    // selection, or work in progress).
    connect(grdDeclaracoes, &QTableWidget::cellDoubleClicked, this, [this] { cmdOk->click(); });
    // Toggling the digital box reruns selecaoMudou so the same-certificate box appears or hides.
    connect(chkTransmitirDigital, &QCheckBox::toggled, this, &frmMostraDclaGerada::selecaoMudou);
    connect(cmdOk, &QPushButton::clicked, this, &frmMostraDclaGerada::ok);
    connect(cmdTodas, &QPushButton::clicked, this, &frmMostraDclaGerada::todas);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Cancel and Escape are both ignored while ok is processing rows.
void frmMostraDclaGerada::reject()
{
    if (!m_trabalhando)
        JanelaModal::reject();
}

void frmMostraDclaGerada::showEvent(QShowEvent* evento)
{
    JanelaModal::showEvent(evento);
    if (!m_linhas.isEmpty())
        return;
    // The zero-delay timer lets the dialog finish showing first; the message about the empty list
    // then appears over it, and the dialog closes.
    QTimer::singleShot(0, this, [this] {
        m_contexto.mensagens.Mensagem(QStringLiteral("000220"), Estilo::Critico);
        JanelaModal::reject();
    });
}

void frmMostraDclaGerada::preencheGrade()
{
    // Blocking signals stops clearSelection from calling selecaoMudou halfway through the rebuild.
    // The old selection order is dropped because row numbers change after sorting.
    const QSignalBlocker bloqueio(grdDeclaracoes->selectionModel());
    grdDeclaracoes->clearSelection();
    m_ordemSelecao.clear();
    grdDeclaracoes->setRowCount(static_cast<int>(m_linhas.size()));
    for (int linha = 0; linha < m_linhas.size(); ++linha)
        for (int coluna = 0; coluna < QtdColunas; ++coluna)
            grdDeclaracoes->setItem(
                linha, coluna,
                new QTableWidgetItem(TextoColuna(m_contexto.estado.BancoDados, m_linhas[linha], coluna)));
    grdDeclaracoes->resizeColumnsToContents();
    cmdTodas->setEnabled(!m_linhas.isEmpty());
    selecaoMudou();
}

// Only CNPJ and Nome are sortable. Re-sorting rebuilds the grid, which also clears the user's
// selection.
void frmMostraDclaGerada::ordenaPor(int coluna)
{
    if (coluna != ColCNPJ && coluna != ColNome)
        return;
    OrdenaGravadasPor(m_linhas, coluna == ColCNPJ ? ColunaOrdem::CNPJ : ColunaOrdem::Nome);
    preencheGrade();
}

// Keeps the order of picking. Rows that are no longer selected are removed, and newly selected
// rows are added at the end in ascending order. Example: select 5, then 2 gives [5, 2]; select all
// of 4 rows gives [5, 2, 0, 1, 3].
void frmMostraDclaGerada::selecaoMudou()
{
    QList<int> selecionadas;
    for (const QModelIndex& i : grdDeclaracoes->selectionModel()->selectedRows())
        selecionadas << i.row();
    std::sort(selecionadas.begin(), selecionadas.end());
    m_ordemSelecao.removeIf([&](int l) { return !selecionadas.contains(l); });
    for (int l : std::as_const(selecionadas))
        if (!m_ordemSelecao.contains(l))
            m_ordemSelecao << l;

    const bool alguma = !m_ordemSelecao.isEmpty();
    cmdOk->setEnabled(alguma && !m_trabalhando);
    // Enter presses Ok when something is chosen and Cancel otherwise.
    cmdOk->setDefault(alguma);
    cmdCancelar->setDefault(!alguma);
    // The same-certificate choice only makes sense for more than one digitally signed
    // transmission. It is unchecked whenever it is hidden, so a stale tick never reaches
    // ModoTransmissao.
    const bool mesmo = chkTransmitirDigital->isVisible() && chkTransmitirDigital->isChecked()
        && m_ordemSelecao.size() > 1;
    chkMesmoCertificado->setVisible(mesmo);
    chkMesmoCertificado->setEnabled(mesmo);
    if (!mesmo)
        chkMesmoCertificado->setChecked(false);
}

// Works as a toggle: when every row is already chosen it clears the selection, otherwise it
// selects all rows.
void frmMostraDclaGerada::todas()
{
    if (m_ordemSelecao.size() == m_linhas.size())
        grdDeclaracoes->clearSelection();
    else
        grdDeclaracoes->selectAll();
    grdDeclaracoes->setFocus();
}

void frmMostraDclaGerada::ok()
{
    // Falls back to the current row when nothing is selected.
    QList<int> escolhidas = m_ordemSelecao;
    if (escolhidas.isEmpty() && grdDeclaracoes->currentRow() >= 0)
        escolhidas << grdDeclaracoes->currentRow();
    if (escolhidas.isEmpty())
        return;
    // Setting the flag before disabling the buttons makes both reject and selecaoMudou respect the
    // busy state while rows are handled.
    m_trabalhando = true;
    for (QPushButton* b : {cmdOk, cmdTodas, cmdCancelar})
        b->setEnabled(false);
    // Only the first row processed is flagged as first, which ModoTransmissao uses together with
    // the same-certificate choice.
    for (int i = 0; i < escolhidas.size(); ++i)
        trataLinha(escolhidas[i], i == 0);
    m_trabalhando = false;
    cmdTodas->setEnabled(true);
    cmdCancelar->setEnabled(true);
    // Ok is not re-enabled directly; selecaoMudou turns it back on from the selection that is
    // still in place.
    selecaoMudou();
}

void frmMostraDclaGerada::trataLinha(int linha, bool primeira)
{
    // A reference into m_linhas, so a successful transmission is also visible through linhas()
    // after the dialog closes.
    DeclaracaoGravada& l = m_linhas[linha];
    // A copy of the context, so that windows opened here have this dialog, not the original
    // parent, as their parent.
    ContextoJanela contexto = m_contexto;
    contexto.pai = this;
    if (m_modo == ModoListaGravadas::Recibo) {
        // toUpper makes "Não" and "NÃO" match. Any other value, including an empty one, leads to a
        // print attempt.
        if (l.transmitida.toUpper() != QStringLiteral("NÃO"))
            ImprimeReciboArquivo(contexto, l.arquivoTexto);
        else
            m_contexto.mensagens.MensagemLiteral(AvisoSemRecibo(m_contexto.estado.BancoDados, l), Estilo::Critico);
        return;
    }
    // Lets pending events run before the window is disabled for the transmission call.
    QCoreApplication::processEvents();
    setEnabled(false);
    const int modo =
        ModoTransmissao(chkTransmitirDigital->isChecked(), chkMesmoCertificado->isChecked(), primeira);
    const bool transmitida =
        TransmitirDeclaracao(contexto, m_biblioteca, l.arquivoTexto, this, DescricaoTransmissao(l), modo);
    setEnabled(true);
    // Only a successful transmission marks the row and its grid cell as "Sim"; a failed one leaves
    // both unchanged.
    if (transmitida) {
        l.transmitida = QStringLiteral("Sim");
        grdDeclaracoes->item(linha, ColTransmitida)->setText(l.transmitida);
    }
}
