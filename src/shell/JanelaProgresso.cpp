/*
 * Runs a job inside a modal progress dialog. executa stores the job and enters exec; showEvent
 * schedules roda 200 ms later; roda calls the job with this window as its Progresso and accepts.
 * Cancelling only sets m_cancelado, which the job reads through cancelado.
 */
#include "JanelaProgresso.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int EsperaAntesDoTrabalhoMs = 200;
// The bar counts hundredths of a percent, so values like 90.24 show as given.
constexpr int EscalaBarra = 100;
}

JanelaProgresso::JanelaProgresso(const QString& titulo, const QString& legenda, QWidget* pai)
    : JanelaModal(pai)
    , m_legenda(new QLabel(legenda))
    , m_barra(new QProgressBar)
    , m_cancelar(new QPushButton(QStringLiteral("&Cancelar")))
{
    setWindowTitle(titulo);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    // The range is 0 to 10000, so 90.24 percent becomes bar value 9024.
    m_barra->setRange(0, 100 * EscalaBarra);
    m_barra->setTextVisible(false);
    m_barra->setMinimumWidth(320);
    m_cancelar->setDefault(true);
    connect(m_cancelar, &QPushButton::clicked, this, &JanelaProgresso::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_legenda);
    layout->addWidget(m_barra);
    layout->addWidget(m_cancelar, 0, Qt::AlignHCenter);
}

bool JanelaProgresso::executa(Trabalho trabalho)
{
    m_trabalho = std::move(trabalho);
    m_cancelado = false;
    m_iniciado = false;
    exec();
    return !m_cancelado;
}

void JanelaProgresso::semCancelar()
{
    m_cancelavel = false;
    m_cancelar->hide();
}

void JanelaProgresso::avanca(double percentual)
{
    // Clamped first: -5 gives 0 and 150 gives 10000; 33.335 becomes lround(3333.5), which is 3334.
    m_barra->setValue(static_cast<int>(std::lround(qBound(0.0, percentual, 100.0) * EscalaBarra)));
}

void JanelaProgresso::texto(const QString& texto)
{
    m_legenda->setText(texto);
}

bool JanelaProgresso::cancelado()
{
    // The job runs on the GUI thread, so pending events are handled here; that is how a click on
    // Cancelar reaches reject during the run.
    QCoreApplication::processEvents();
    return m_cancelado;
}

void JanelaProgresso::showEvent(QShowEvent* evento)
{
    JanelaModal::showEvent(evento);
    // m_iniciado keeps a second show event from starting the job a second time.
    if (!m_iniciado && m_trabalho) {
        m_iniciado = true;
        QTimer::singleShot(EsperaAntesDoTrabalhoMs, this, &JanelaProgresso::roda);
    }
}

void JanelaProgresso::roda()
{
    m_trabalho(*this);
    accept();
}

// Escape and "&Cancelar" only raise the flag: the run decides where to stop,
// then the window closes when it returns.
void JanelaProgresso::reject()
{
    if (!m_cancelavel)
        return;
    m_cancelado = true;
    m_cancelar->setEnabled(false);
}
