/*
 * Modal window that lists the declarations in a single-selection grid. A double click, Enter on
 * the default button, or Ok all run abre. abre takes the declaration lock. If another station
 * holds it, abre asks whether to open for reading only, then loads the declaration and accepts,
 * which DeclaracaoAberta reports.
 */
#include "frmAbrir_Decla.h"

#include "AjudaContexto.h"
#include "ApoioJanelas.h"
#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "GradeDeclaracoes.h"
#include "Mensagens.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAbrir_Decla::frmAbrir_Decla(EstadoPrograma& estado, Mensageiro& mensagens, QWidget* pai)
    : JanelaModal(pai)
    , m_estado(estado)
    , m_mensagens(mensagens)
    , grdAbrir(new GradeDeclaracoes(estado.BancoDados, QAbstractItemView::SingleSelection))
    , cmdOk(new QPushButton(QStringLiteral("&Ok")))
{
    setWindowTitle(QStringLiteral("Abrir Declaração"));
    AjudaContexto::define(this, ContextoAjuda::AbrirDeclaracao);
    grdAbrir->setObjectName(QStringLiteral("grdAbrir"));
    cmdOk->setObjectName(QStringLiteral("cmdOk"));

    auto* cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    auto* cmdAjuda = new QPushButton(QStringLiteral("&Ajuda"));
    auto* botoes = new QDialogButtonBox;
    botoes->addButton(cmdOk, QDialogButtonBox::AcceptRole);
    botoes->addButton(cmdCancelar, QDialogButtonBox::RejectRole);
    botoes->addButton(cmdAjuda, QDialogButtonBox::HelpRole);
    cmdOk->setDefault(true);
    // With an empty grid, Ok starts disabled.
    cmdOk->setEnabled(grdAbrir->linhas() > 0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selecionar a declaração a ser aberta:")));
    layout->addWidget(grdAbrir);
    layout->addWidget(botoes);
    resize(760, 360);

    // Enter in the grid reaches the default button.
    connect(grdAbrir, &QAbstractItemView::doubleClicked, this, &frmAbrir_Decla::abre);
    connect(cmdOk, &QPushButton::clicked, this, &frmAbrir_Decla::abre);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAjuda, &QPushButton::clicked, this, [this] { AbreAjuda(this); });
    grdAbrir->setFocus();
}

void frmAbrir_Decla::abre()
{
    const QModelIndex atual = grdAbrir->currentIndex();
    // With no current row, nothing happens and the window stays open.
    if (!atual.isValid())
        return;
    const qint64 id = grdAbrir->idDaLinha(atual.row());
    // Another station works on it: it opens for reading only, if the user wants.
    if (const ResultadoTrava trava = m_estado.Posse.abre(m_estado.BancoDados, id); !trava.obtida) {
        // The message receives the lock holder. Any answer but Sim leaves the window open with
        // nothing opened.
        if (m_mensagens.Mensagem(QStringLiteral("990600"), Estilo::SimNao | Estilo::Pergunta, {trava.detentor})
                .resposta
            != Resposta::Sim)
            return;
        m_estado.Posse.abreParaConsulta(m_estado.BancoDados, id);
    }
    // If the row has vanished in the meantime, the window stays open and m_aberta stays false.
    if (!AbreDeclaracao(m_estado, id))
        return;
    m_aberta = true;
    accept();
}
