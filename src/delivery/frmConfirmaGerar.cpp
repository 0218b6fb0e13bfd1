/*
 * Dialog that steps through the chosen declarations one at a time. For each it shows the
 * identification and runs the pending-issue check, enabling Gravar only when no errors were found.
 * The run starts by timer after the first show. Gravar writes to the place chosen in cboUnidade,
 * then moves on; Cancelar skips to the next; Encerrar closes early. m_atual indexes the current
 * declaration, m_locais the places listed before "Outra pasta...", and m_localAnterior the last
 * real place chosen.
 */
#include "frmConfirmaGerar.h"

#include "AjudaContexto.h"
#include "ContextosAjuda.h"
#include "EscolhaArquivos.h"
#include "EstadoPrograma.h"
#include "Formatacao.h"
#include "frmVerifica.h"
#include "ListaDeclaracoes.h"
#include "PainelBotoes.h"
#include "RetornaDados.h"
#include "SelecaoDeclaracoes.h"
#include "Servicos.h"
#include "VerificaPendencias.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString LegendaVerificacao = QStringLiteral("Verificando Pendências da Declaração");
const QString OutraPasta = QStringLiteral("Outra pasta...");
const QString TituloEscolhaPasta = QStringLiteral("Pasta para Gravar a Declaração");
// Delay between the first show and the start of the run, so the run begins after the window has
// been shown.
constexpr int EsperaAntesDoLoteMs = 200;
// The bar counts hundredths of a percent, so values like 90.24 show as given.
constexpr int EscalaBarra = 100;

// A value label with an object name, at least one text line high.
QLabel* rotulo(const QString& nome)
{
    auto* lbl = new QLabel;
    lbl->setObjectName(nome);
    // An empty value keeps its line, so the captions beside it are not squeezed.
    lbl->setMinimumHeight(lbl->fontMetrics().height());
    return lbl;
}

// A caption with room for its font's descenders ("J" of "CNPJ"), which a
// squeezed row would cut.
QLabel* legenda(const QString& texto)
{
    auto* lbl = new QLabel(texto);
    lbl->setMinimumHeight(lbl->fontMetrics().height());
    return lbl;
}

} // namespace

frmConfirmaGerar::frmConfirmaGerar(const ContextoJanela& contexto, const QList<qint64>& declaracoes)
    : JanelaModal(contexto.pai)
    , m_contexto(contexto)
    , m_declaracoes(declaracoes)
    , FraPendencias(new QGroupBox(LegendaVerificacao))
    , lblNome(rotulo(QStringLiteral("lblNome")))
    , lblCGC(rotulo(QStringLiteral("lblCGC")))
    , lblTributacao(rotulo(QStringLiteral("lblTributacao")))
    , lblTipo(rotulo(QStringLiteral("lblTipo")))
    , lblSituacao(rotulo(QStringLiteral("lblSituacao")))
    , lblDataEvento(rotulo(QStringLiteral("lblDataEvento")))
    , ProEscala(new QProgressBar)
    , lblmensagem(rotulo(QStringLiteral("lblmensagem")))
    , Label1(rotulo(QStringLiteral("Label1")))
    , fraUnidade(new QGroupBox(QStringLiteral("Unidade")))
    , cboUnidade(new QComboBox)
    , picBotoes(PainelBotoes(QStringLiteral("picBotoes"), nullptr))
    , cmdGravar(BotaoPainel(QStringLiteral("cmdGravar"), QStringLiteral("&Gravar"), picBotoes))
    , cmdExibirpendencias(BotaoPainel(QStringLiteral("cmdExibirpendencias"), QStringLiteral("&Pendências"), picBotoes))
    , cmdCancelar(BotaoPainel(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), picBotoes))
    , cmdEncerrar(BotaoPainel(QStringLiteral("cmdEncerrar"), QStringLiteral("&Encerrar"), picBotoes))
{
    setObjectName(QStringLiteral("frmConfirmaGerar"));
    setWindowTitle(QStringLiteral("Gravar Declaração para Entrega à ORX"));
    AjudaContexto::define(this, ContextoAjuda::ConfirmaGravacao);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FraPendencias->setObjectName(QStringLiteral("FraPendencias"));
    ProEscala->setObjectName(QStringLiteral("ProEscala"));
    // The range is 0 to 10000, that is, 100 percent times EscalaBarra.
    ProEscala->setRange(0, 100 * EscalaBarra);
    ProEscala->setTextVisible(false);
    fraUnidade->setObjectName(QStringLiteral("fraUnidade"));
    cboUnidade->setObjectName(QStringLiteral("cboUnidade"));
    QFont destaque = lblmensagem->font();
    destaque.setBold(true);
    lblmensagem->setFont(destaque);
    lblmensagem->setWordWrap(true);
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* dados = new QFormLayout;
    dados->addRow(legenda(QStringLiteral("Nome Empresarial:")), lblNome);
    dados->addRow(legenda(QStringLiteral("CNPJ:")), lblCGC);
    dados->addRow(legenda(QStringLiteral("Mês/Ano:")), lblTributacao);
    dados->addRow(legenda(QStringLiteral("Tipo:")), lblTipo);
    dados->addRow(legenda(QStringLiteral("Situação:")), lblSituacao);
    dados->addRow(legenda(QStringLiteral("Data do Evento:")), lblDataEvento);
    auto* pendencias = new QVBoxLayout(FraPendencias);
    pendencias->addLayout(dados);
    pendencias->addWidget(ProEscala);
    pendencias->addWidget(lblmensagem);
    pendencias->addWidget(Label1);
    (new QVBoxLayout(fraUnidade))->addWidget(cboUnidade);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FraPendencias);
    layout->addWidget(fraUnidade);
    layout->addWidget(picBotoes);
    setMinimumWidth(560);

    // One declaration: nothing to end but it.
    cmdEncerrar->setEnabled(m_declaracoes.size() > 1);
    // The buttons stay off until the first check finishes.
    habilitaBotoes(false);
    // activated fires only on the user's choice, so the setCurrentIndex calls in escolheLocal do
    // not trigger it again.
    connect(cboUnidade, &QComboBox::activated, this, &frmConfirmaGerar::escolheLocal);
    connect(cmdGravar, &QPushButton::clicked, this, &frmConfirmaGerar::gravar);
    connect(cmdExibirpendencias, &QPushButton::clicked, this, &frmConfirmaGerar::pendencias);
    // Cancelar skips the current declaration, moving to the next or closing after the last.
    connect(cmdCancelar, &QPushButton::clicked, this, &frmConfirmaGerar::proxima);
    // Encerrar accepts at once and leaves the remaining declarations unprocessed.
    connect(cmdEncerrar, &QPushButton::clicked, this, &QDialog::accept);
    // Shows the first declaration's data before the window appears.
    if (!m_declaracoes.isEmpty())
        mostraIdentificacao(m_declaracoes.first());
}

void frmConfirmaGerar::avanca(double percentual)
{
    // Clamps to the range 0 to 100 and scales, so 90.24 becomes 9024.
    ProEscala->setValue(static_cast<int>(std::lround(qBound(0.0, percentual, 100.0) * EscalaBarra)));
}

void frmConfirmaGerar::texto(const QString& texto)
{
    // Progress text is shown as the frame's title.
    FraPendencias->setTitle(texto);
}

bool frmConfirmaGerar::cancelado()
{
    // Only repaints: the buttons are off while a run lasts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Always returns false, so a run can never be cancelled through this call.
    return false;
}

void frmConfirmaGerar::reject()
{
    // Escape acts as Cancelar only while that button is shown and enabled; otherwise the dialog
    // stays open.
    if (cmdCancelar->isVisible() && cmdCancelar->isEnabled())
        cmdCancelar->click();
}

void frmConfirmaGerar::showEvent(QShowEvent* evento)
{
    JanelaModal::showEvent(evento);
    // Ensures the run starts once, at the first show only.
    if (m_iniciada)
        return;
    m_iniciada = true;
    QTimer::singleShot(EsperaAntesDoLoteMs, this, &frmConfirmaGerar::inicia);
}

void frmConfirmaGerar::inicia()
{
    preencheLocais();
    // With no declarations the dialog closes straight away.
    if (m_declaracoes.isEmpty())
        accept();
    else
        verificaAtual();
}

void frmConfirmaGerar::preencheLocais()
{
    // "Outra pasta..." always sits after the places listed, so any index equal to m_locais.size()
    // means a folder choice.
    m_locais = LocaisGravacao(m_contexto.estado.PastaDados);
    for (const LocalGravacao& local : std::as_const(m_locais))
        cboUnidade->addItem(DescreveLocal(local));
    cboUnidade->addItem(OutraPasta);
    cboUnidade->setCurrentIndex(0);
}

void frmConfirmaGerar::escolheLocal(int indice)
{
    // An index within m_locais is a real place and is remembered in case a later folder choice is
    // cancelled.
    if (indice < m_locais.size()) {
        m_localAnterior = indice;
        return;
    }
    const QString pasta = m_contexto.servicos.arquivos.pasta(TituloEscolhaPasta, QDir::homePath());
    // A cancelled folder choice restores the previous selection.
    if (pasta.isEmpty()) {
        cboUnidade->setCurrentIndex(m_localAnterior);
        return;
    }
    const LocalGravacao local{pasta, false};
    // A folder already listed is selected again rather than added twice. A new one goes at the end
    // of m_locais, which is just before "Outra pasta...".
    m_localAnterior = static_cast<int>(m_locais.indexOf(local));
    if (m_localAnterior < 0) {
        m_localAnterior = static_cast<int>(m_locais.size());
        m_locais.append(local);
        cboUnidade->insertItem(m_localAnterior, DescreveLocal(local));
    }
    cboUnidade->setCurrentIndex(m_localAnterior);
}

void frmConfirmaGerar::mostraIdentificacao(qint64 id)
{
    using namespace ListaDeclaracoes;
    const QSqlDatabase& banco = m_contexto.estado.BancoDados;
    const QSqlRecord d = LeDeclaracao(banco, id);
    lblNome->setText(d.value(QStringLiteral("No_Nome_Empresarial")).toString().trimmed());
    lblCGC->setText(FormataColunaDeclaracoes(banco, ColCNPJ, d.value(QStringLiteral("Nu_CNPJ"))));
    lblTributacao->setText(Formatacao::MesAnoPorExtenso(banco, d.value(QStringLiteral("In_mofg")).toString(), true));
    lblTipo->setText(FormataColunaDeclaracoes(banco, ColTipo, d.value(QStringLiteral("In_Retificadora"))));
    lblSituacao->setText(RetornaSituacao(banco, d.value(QStringLiteral("In_Situacao_Especial")).toString(), 1));
    lblDataEvento->setText(FormataColunaDeclaracoes(banco, ColDataEvento, d.value(QStringLiteral("Da_Evento"))));
}

void frmConfirmaGerar::verificaAtual()
{
    EstadoPrograma& estado = m_contexto.estado;
    // m_atual must be below m_declaracoes.size(); inicia and proxima check this before calling.
    const qint64 id = m_declaracoes[m_atual];
    mostraIdentificacao(id);
    lblmensagem->clear();
    habilitaBotoes(false);
    texto(LegendaVerificacao);
    // A declaration deleted since it was chosen is not there to verify.
    if (!AbreDeclaracao(estado, id)) {
        proxima();
        return;
    }
    const ResultadoVerificacao r = VerificaPendencias(estado.BancoDados, id, *this);
    // The counts are kept in the program state as well as used below.
    estado.QtdErros = r.QtdErros;
    estado.QtdAvisos = r.QtdAvisos;
    habilitaBotoes(true);
    bool podeGravar = false;
    // An unfinished check shows its error or message and leaves Gravar off.
    if (!r.concluida) {
        if (r.erro.isValid())
            m_contexto.mensagens.TrataErro(r.erro);
        else
            m_contexto.mensagens.MensagemLiteral(r.mensagem, Estilo::Exclamacao);
    } else {
        // The message code depends on the outcome: errors first, then warnings, then a clean
        // result.
        const QString codigo = r.QtdErros > 0   ? QStringLiteral("002380")
                               : r.QtdAvisos > 0 ? QStringLiteral("002370")
                                                 : QStringLiteral("002360");
        lblmensagem->setText(m_contexto.mensagens.Mensagem(codigo, Estilo::Ok, {}, QStringLiteral("VP")).texto);
        // Warnings alone still allow writing.
        podeGravar = r.QtdErros == 0;
    }
    // Pendências is enabled only when the check finished with something to list.
    cmdExibirpendencias->setEnabled(r.concluida && r.QtdErros + r.QtdAvisos > 0);
    cmdGravar->setEnabled(podeGravar);
    fraUnidade->setEnabled(podeGravar);
    (podeGravar ? cmdGravar : cmdCancelar)->setFocus();
}

void frmConfirmaGerar::gravar()
{
    // The buttons are hidden while writing, so none can be pressed during the run.
    picBotoes->hide();
    // An index past m_locais, such as the "Outra pasta..." entry, falls back to the first place.
    const LocalGravacao local = m_locais.value(cboUnidade->currentIndex(), m_locais.first());
    const ResultadoGravacao r =
        GravarDisqueteORX(m_contexto.estado.BancoDados, m_contexto.estado.DeclaracaoAtual, local,
                          m_contexto.mensagens, *this, [this](const QString& destino) { Label1->setText(destino); });
    picBotoes->show();
    // Not ready and cancelled: the user may pick another place for the same declaration.
    if (r == ResultadoGravacao::Cancelada) {
        cmdGravar->setFocus();
        return;
    }
    // Any result other than Cancelada moves on to the next declaration.
    proxima();
}

void frmConfirmaGerar::pendencias()
{
    // The pending-issue list opens as a child of this dialog, with the same context.
    ContextoJanela contexto = m_contexto;
    contexto.pai = this;
    frmVerifica lista(contexto);
    lista.exec();
}

void frmConfirmaGerar::proxima()
{
    ++m_atual;
    // Past the last declaration, the dialog closes.
    if (m_atual >= m_declaracoes.size()) {
        accept();
        return;
    }
    // Clears the previous declaration's destination text.
    Label1->clear();
    verificaAtual();
}

void frmConfirmaGerar::habilitaBotoes(bool habilita)
{
    for (QPushButton* b : {cmdGravar, cmdExibirpendencias, cmdCancelar})
        b->setEnabled(habilita);
    // Encerrar is enabled along with the others only when there are several declarations.
    cmdEncerrar->setEnabled(habilita && m_declaracoes.size() > 1);
    // The unit frame is turned on only by verificaAtual, and only when writing is allowed.
    if (!habilita)
        fraUnidade->setEnabled(false);
}
