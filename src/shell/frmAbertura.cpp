/*
 * Shows a frameless splash dialog, with an emblem in a fixed square beside two labels. One second
 * after the dialog shows, a 10 ms timer runs passo. Each step shrinks the emblem toward its
 * centre, until its side reaches 10 twips or a click or key has set m_interrompido, and then the
 * dialog accepts. Sizes are kept in twips and converted by pixels at the logical DPI at each step.
 */
#include "frmAbertura.h"

#include "CentralizaForm.h"
#include "Emblema.h"
#include "Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr qreal LadoEmblemaTwips = 1800;
constexpr qreal ReducaoTwips = 10;
constexpr int EsperaInicialMs = 1000;
constexpr int IntervaloPassoMs = 10;
}

frmAbertura::frmAbertura(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint)
    , m_emblema(nullptr)
    , m_reducao(new QTimer(this))
    , m_emblemaTwips(0, 0, LadoEmblemaTwips, LadoEmblemaTwips)
{
    setObjectName(QStringLiteral("frmAbertura"));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("frmAbertura { background: white; border: 2px solid #1f3f77; }"));

    // The picture holds the emblem, which moves freely inside it as it shrinks.
    auto* picEmblema = new QWidget(this);
    picEmblema->setFixedSize(pixels(LadoEmblemaTwips), pixels(LadoEmblemaTwips));
    m_emblema = new Emblema(picEmblema);
    m_emblema->setGeometry(0, 0, pixels(LadoEmblemaTwips), pixels(LadoEmblemaTwips));

    // The blanks before and between the two names belong to the text, so under word wrap at the
    // fixed 260-pixel width they move where its lines break.
    auto* lblOrgao = new QLabel(QString(15, ' ') + QStringLiteral("Ministério Quelvar") + QString(8, ' ')
                                    + QStringLiteral("Secretaria da Zentaria do Brasil"),
                                this);
    lblOrgao->setWordWrap(true);
    lblOrgao->setFixedWidth(260);
    QFont negrito = lblOrgao->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
    lblOrgao->setFont(negrito);
    auto* lblDeclaracao = new QLabel(QStringLiteral("Declaração de Termos Apurados e Valores Ordinários - TAVO"), this);
    lblDeclaracao->setWordWrap(true);

    auto* textos = new QVBoxLayout;
    textos->addStretch();
    textos->addWidget(lblOrgao);
    textos->addSpacing(16);
    textos->addWidget(lblDeclaracao);
    textos->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    layout->addWidget(picEmblema);
    layout->addLayout(textos);

    m_reducao->setInterval(IntervaloPassoMs);
    connect(m_reducao, &QTimer::timeout, this, &frmAbertura::passo);
}

int frmAbertura::pixels(qreal twips) const
{
    return qRound(twips * logicalDpiX() / TwipsPorPolegada);
}

void frmAbertura::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    CentralizaForm(*this);
    // passo first runs one second after the window shows, so a click or key before then is only
    // recorded and closes the window at that first step.
    QTimer::singleShot(EsperaInicialMs, m_reducao, qOverload<>(&QTimer::start));
}

void frmAbertura::passo()
{
    if (m_interrompido || m_emblemaTwips.width() <= ReducaoTwips) {
        m_reducao->stop();
        accept();
        return;
    }
    // Takes 5 twips from each side so the centre stays fixed: from 1800, after k steps the
    // rectangle is at (5k, 5k) with side 1800 − 10k, so the 179th step leaves 10 and the next call
    // accepts.
    m_emblemaTwips.adjust(ReducaoTwips / 2, ReducaoTwips / 2, -ReducaoTwips / 2, -ReducaoTwips / 2);
    m_emblema->setGeometry(pixels(m_emblemaTwips.x()), pixels(m_emblemaTwips.y()),
                           pixels(m_emblemaTwips.width()), pixels(m_emblemaTwips.height()));
}

void frmAbertura::mousePressEvent(QMouseEvent*)
{
    m_interrompido = true;
}

// The base handler is not called, so Escape does not reject the dialog at once; like any key it
// only asks passo to close it.
void frmAbertura::keyPressEvent(QKeyEvent*)
{
    m_interrompido = true;
}
