/*
 * Modal window that walks the chosen declaration keys one at a time, showing each one's data and
 * asking whether to delete it. m_atual is the position in m_declaracoes. Sim deletes the current
 * declaration and moves on, Não skips it, Todas deletes the rest without asking, and Cancelar ends
 * at once. The window accepts once the list is exhausted. Each deletion first takes the execution
 * lock, so a declaration held elsewhere is reported and kept, and m_excluidas counts only
 * deletions that succeeded.
 */
#include "frmConfirmaExclusao.h"

#include "AjudaContexto.h"
#include "ComandosBanco.h"
#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "ExcluiDeclaracao.h"
#include "Formatacao.h"
#include "RetornaDados.h"
#include "SelecaoDeclaracoes.h"
#include "TravaDeclaracao.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Pergunta is shown at the start and after a Não; PerguntaSeguinte is shown after a Sim.
const QString Pergunta = QStringLiteral("Confirma exclusão?");
const QString PerguntaSeguinte = QStringLiteral("Confirma exclusão ?");
// An event date stored as eight zeros is shown blank, like an empty one.
const QString SemData = QStringLiteral("00000000");
// A short pause that lets the user see the deletion happen.
constexpr int PausaMs = 250;

} // namespace

frmConfirmaExclusao::frmConfirmaExclusao(EstadoPrograma& estado, Mensageiro& mensagens,
                                         const QList<qint64>& declaracoes, QWidget* pai)
    : JanelaModal(pai)
    , m_estado(estado)
    , m_mensagens(mensagens)
    , m_declaracoes(declaracoes)
    , lblNome(new QLabel)
    , lblCNPJ(new QLabel)
    , lblMes(new QLabel)
    , lblTipo(new QLabel)
    , lblSituacao(new QLabel)
    , lblDataEvento(new QLabel)
    , lblPergunta(new QLabel)
    , prbExclusao(new QProgressBar)
    , cmdSim(new QPushButton(QStringLiteral("&Sim")))
    , cmdNao(new QPushButton(QStringLiteral("&Não")))
    , cmdTodas(new QPushButton(QStringLiteral("&Todas")))
    , cmdCancelar(new QPushButton(QStringLiteral("&Cancelar")))
{
    setWindowTitle(QStringLiteral("Excluir Declaração"));
    AjudaContexto::define(this, ContextoAjuda::ExcluirDeclaracao);
    lblPergunta->setObjectName(QStringLiteral("lblPergunta"));
    lblNome->setObjectName(QStringLiteral("lblNome"));
    cmdSim->setObjectName(QStringLiteral("cmdSim"));
    cmdNao->setObjectName(QStringLiteral("cmdNao"));
    cmdTodas->setObjectName(QStringLiteral("cmdTodas"));
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));

    auto* dados = new QFormLayout;
    dados->addRow(QStringLiteral("Nome Empresarial:"), lblNome);
    dados->addRow(QStringLiteral("CNPJ:"), lblCNPJ);
    dados->addRow(QStringLiteral("Mês/Ano:"), lblMes);
    dados->addRow(QStringLiteral("Tipo:"), lblTipo);
    dados->addRow(QStringLiteral("Situação:"), lblSituacao);
    dados->addRow(QStringLiteral("Data do Evento:"), lblDataEvento);
    QFont destaque = lblPergunta->font();
    destaque.setBold(true);
    lblPergunta->setFont(destaque);
    prbExclusao->setRange(0, 100);
    prbExclusao->hide();

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    // With a single declaration, only Sim and Não appear.
    const bool varias = m_declaracoes.size() > 1;
    for (QPushButton* b : {cmdSim, cmdNao, cmdTodas, cmdCancelar}) {
        botoes->addWidget(b);
        // autoDefault is off on every button, so Sim stays the Enter default whichever button has
        // focus.
        b->setAutoDefault(false);
    }
    cmdTodas->setVisible(varias);
    cmdCancelar->setVisible(varias);
    cmdSim->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dados);
    layout->addWidget(lblPergunta);
    layout->addWidget(prbExclusao);
    layout->addLayout(botoes);
    setMinimumWidth(460);

    connect(cmdSim, &QPushButton::clicked, this, &frmConfirmaExclusao::sim);
    connect(cmdNao, &QPushButton::clicked, this, &frmConfirmaExclusao::nao);
    connect(cmdTodas, &QPushButton::clicked, this, &frmConfirmaExclusao::todas);
    // Cancel accepts rather than rejects, so deletions already done stay in place.
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::accept);
    mostraAtual(Pergunta);
}

void frmConfirmaExclusao::reject()
{
    // Esc or closing acts as Cancelar when there are several declarations. With one declaration it
    // acts as Não, and proxima then accepts, because m_atual reaches 1 and the list size is 1.
    if (cmdCancelar->isVisible())
        accept();
    else
        nao();
}

void frmConfirmaExclusao::mostraAtual(const QString& pergunta)
{
    // Past the end there is nothing to show, and the labels keep the last declaration's data.
    if (m_atual >= m_declaracoes.size())
        return;
    const QSqlDatabase& banco = m_estado.BancoDados;
    const QSqlRecord d = LeDeclaracao(banco, m_declaracoes[m_atual]);
    const QString evento = d.value(QStringLiteral("Da_Evento")).toString().trimmed();
    lblNome->setText(d.value(QStringLiteral("No_Nome_Empresarial")).toString().trimmed());
    lblCNPJ->setText(Formatacao::FormataCPFCNPJ(d.value(QStringLiteral("Nu_CNPJ")).toString(), QStringLiteral("1")));
    lblMes->setText(Formatacao::MesAnoPorExtenso(banco, d.value(QStringLiteral("In_mofg")).toString()));
    lblTipo->setText(RetornaTipoDeclaracao(d.value(QStringLiteral("In_Retificadora")).toInt() != 0, 1));
    lblSituacao->setText(RetornaSituacao(banco, d.value(QStringLiteral("In_Situacao_Especial")).toString(), 1));
    // A blank date or "00000000" gives an empty label; any other value goes through InverteData
    // and then FormataValor.
    lblDataEvento->setText(evento.isEmpty() || evento == SemData
                               ? QString()
                               : Formatacao::FormataValor(Formatacao::InverteData(evento, 1), 2));
    lblPergunta->setText(pergunta);
}

void frmConfirmaExclusao::pausa()
{
    // Events other than user input keep being processed for PausaMs, so the labels and the bar
    // repaint while clicks and keys wait.
    QDeadlineTimer fim(PausaMs);
    while (!fim.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

bool frmConfirmaExclusao::exclui(qint64 id)
{
    // A declaration another station works on stays.
    const TravaExecucao trava(m_estado.BancoDados, id);
    // Without the lock, the declaration is reported with its holder and kept, and nothing is
    // counted.
    if (!trava.obtida()) {
        m_mensagens.Mensagem(QStringLiteral("990601"), Estilo::Critico, {trava.detentor()});
        return false;
    }
    QSqlError erro;
    // The deletion is retried for as long as RepeteAposErro, given the last error, returns true. A
    // failure that is not retried returns false, and nothing is counted.
    do {
        if (ExcluiDeclaracao(m_estado, id, &erro)) {
            ++m_excluidas;
            return true;
        }
    } while (RepeteAposErro(m_mensagens, erro));
    return false;
}

void frmConfirmaExclusao::proxima(const QString& pergunta)
{
    // The window always advances, whether or not the deletion succeeded; after the last key it
    // accepts.
    ++m_atual;
    if (m_atual >= m_declaracoes.size())
        accept();
    else
        mostraAtual(pergunta);
}

void frmConfirmaExclusao::sim()
{
    // The buttons stay disabled through the pause and the deletion. The result of exclui is not
    // used, because the window moves on either way.
    for (QPushButton* b : {cmdSim, cmdNao, cmdTodas, cmdCancelar})
        b->setEnabled(false);
    lblPergunta->setText(QStringLiteral("Aguarde..."));
    prbExclusao->setValue(50);
    prbExclusao->show();
    pausa();
    exclui(m_declaracoes[m_atual]);
    prbExclusao->setValue(100);
    prbExclusao->hide();
    for (QPushButton* b : {cmdSim, cmdNao, cmdTodas, cmdCancelar})
        b->setEnabled(true);
    proxima(PerguntaSeguinte);
}

void frmConfirmaExclusao::nao()
{
    proxima(Pergunta);
}

void frmConfirmaExclusao::todas()
{
    for (QPushButton* b : {cmdSim, cmdNao, cmdTodas, cmdCancelar})
        b->setEnabled(false);
    lblPergunta->setText(QStringLiteral("Aguarde..."));
    prbExclusao->show();
    // Runs from the current position to the end without asking, showing each declaration as it is
    // deleted. m_atual ends equal to the list size.
    for (; m_atual < m_declaracoes.size(); ++m_atual) {
        mostraAtual(QStringLiteral("Aguarde..."));
        prbExclusao->setValue(1);
        exclui(m_declaracoes[m_atual]);
        prbExclusao->setValue(100);
        // Lets the labels and the bar repaint between deletions while user input keeps being
        // ignored.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    accept();
}
