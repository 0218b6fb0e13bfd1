/*
 * A modal progress window that runs a job handed to executa. executa stores the job and enters
 * exec. The first showEvent schedules roda after a short delay so the window is painted before the
 * job takes over the thread. roda runs the job under a wait cursor and then accepts. While the job
 * runs, the window is its Progresso: avanca moves the bar, cancelado pumps events so a Cancel
 * click or Escape can get through, and mostraDeclaracao clears the cancel flag for each new
 * declaration.
 */
#include "frmUtil_Conf_Backup_Restaura.h"

#include "ListaDeclaracoes.h"
#include "NomesCopia.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int EsperaAntesDoTrabalhoMs = 200;
constexpr int PassosBarra = 15;
}

frmUtil_Conf_Backup_Restaura::frmUtil_Conf_Backup_Restaura(const QSqlDatabase& banco, const QString& titulo,
                                                           QWidget* pai)
    : JanelaModal(pai)
    , m_banco(banco)
    , m_situacoes(ListaDeclaracoes::CarregaSituacoesGrade(banco))
    , m_nome(new QLabel)
    , m_cnpj(new QLabel)
    , m_mes(new QLabel)
    , m_tipo(new QLabel)
    , m_situacao(new QLabel)
    , m_evento(new QLabel)
    , m_rotuloTamanho(new QLabel(QStringLiteral("Tamanho da cópia:")))
    , m_tamanho(new QLabel)
    , m_barra(new QProgressBar)
    , m_cancelar(new QPushButton(QStringLiteral("&Cancelar")))
{
    setWindowTitle(titulo);
    // Without a close button, the only way out while the job runs is Cancel or Escape, and reject
    // turns both into a flag.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    m_nome->setObjectName(QStringLiteral("lblNome"));
    m_cnpj->setObjectName(QStringLiteral("lblCNPJ"));
    m_tamanho->setObjectName(QStringLiteral("lblTamanho"));
    m_cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    // Range 0 to 1500, fine enough for avanca to place a percentage to a fifteenth of a percent.
    m_barra->setRange(0, PassosBarra * 100);
    m_barra->setTextVisible(false);
    m_barra->setMinimumWidth(360);
    m_cancelar->setDefault(true);
    connect(m_cancelar, &QPushButton::clicked, this, &frmUtil_Conf_Backup_Restaura::reject);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nome Empresarial:"), m_nome);
    campos->addRow(QStringLiteral("CNPJ:"), m_cnpj);
    campos->addRow(QStringLiteral("Mês/ano:"), m_mes);
    campos->addRow(QStringLiteral("Tipo:"), m_tipo);
    campos->addRow(QStringLiteral("Situação:"), m_situacao);
    campos->addRow(QStringLiteral("Data do Evento:"), m_evento);
    campos->addRow(m_rotuloTamanho, m_tamanho);
    m_rotuloTamanho->hide();
    m_tamanho->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(m_barra);
    layout->addWidget(m_cancelar, 0, Qt::AlignHCenter);
}

void frmUtil_Conf_Backup_Restaura::executa(Trabalho trabalho)
{
    m_trabalho = std::move(trabalho);
    m_iniciado = false;
    exec();
}

void frmUtil_Conf_Backup_Restaura::mostraDeclaracao(const QString& cnpj, const QString& mofg, const QString& nome,
                                                    const QString& situacao, const QString& evento,
                                                    bool retificadora)
{
    using namespace ListaDeclaracoes;
    // Each declaration starts uncancelled with the button enabled again, so a Cancel drops only
    // the declaration it was pressed on.
    m_cancelado = false;
    m_cancelar->setEnabled(true);
    m_nome->setText(nome);
    m_cnpj->setText(FormataColunaDeclaracoes(m_banco, ColCNPJ, cnpj));
    m_mes->setText(FormataColunaDeclaracoes(m_banco, ColMesAno, mofg));
    // The type column formatter takes 1 for a retificadora and 0 otherwise.
    m_tipo->setText(FormataColunaDeclaracoes(m_banco, ColTipo, retificadora ? 1 : 0));
    // An unknown situation code gives an empty label, since QHash::value returns a default string.
    m_situacao->setText(m_situacoes.value(situacao));
    m_evento->setText(FormataColunaDeclaracoes(m_banco, ColDataEvento, evento));
    // The size stays hidden until mostraTamanho reports this declaration's size.
    m_rotuloTamanho->hide();
    m_tamanho->hide();
    m_barra->setValue(0);
}

void frmUtil_Conf_Backup_Restaura::mostraTamanho(qint64 bytes)
{
    m_tamanho->setText(Copia::TamanhoPorExtenso(bytes));
    m_rotuloTamanho->show();
    m_tamanho->show();
}

void frmUtil_Conf_Backup_Restaura::avanca(double percentual)
{
    // The percentage is clamped to 0..100 and scaled by PassosBarra: 42.5 gives lround(637.5) =
    // 638 of 1500.
    m_barra->setValue(static_cast<int>(std::lround(qBound(0.0, percentual, 100.0) * PassosBarra)));
}

bool frmUtil_Conf_Backup_Restaura::cancelado()
{
    // The job runs on this same thread, so without this call the Cancel click would never be
    // delivered to reject while work goes on.
    QCoreApplication::processEvents();
    return m_cancelado;
}

void frmUtil_Conf_Backup_Restaura::showEvent(QShowEvent* evento)
{
    JanelaModal::showEvent(evento);
    // m_iniciado keeps a later show, such as a restore after minimising, from starting the job a
    // second time.
    if (!m_iniciado && m_trabalho) {
        m_iniciado = true;
        QTimer::singleShot(EsperaAntesDoTrabalhoMs, this, &frmUtil_Conf_Backup_Restaura::roda);
    }
}

void frmUtil_Conf_Backup_Restaura::roda()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The job runs synchronously inside exec's event loop and returns only when every declaration
    // is done or dropped.
    m_trabalho(*this);
    QApplication::restoreOverrideCursor();
    // The window closes itself once the job returns, whether or not anything was cancelled.
    accept();
}

// Escape and "&Cancelar" only raise the flag: the run drops the declaration
// in progress at its next checkpoint.
void frmUtil_Conf_Backup_Restaura::reject()
{
    // Before the first show has scheduled the job, there is nothing to drop, so this is an
    // ordinary close.
    if (!m_iniciado)
        return JanelaModal::reject();
    m_cancelado = true;
    m_cancelar->setEnabled(false);
}
