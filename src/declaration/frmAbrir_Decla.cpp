#include "frmAbrir_Decla.h"

#include "AjudaContexto.h"
#include "ApoioJanelas.h"
#include "ContextosAjuda.h"
#include "EstadoPrograma.h"
#include "GradeDeclaracoes.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAbrir_Decla::frmAbrir_Decla(EstadoPrograma& estado, QWidget* pai)
    : JanelaModal(pai)
    , m_estado(estado)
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
    if (!atual.isValid() || !AbreDeclaracao(m_estado, grdAbrir->idDaLinha(atual.row())))
        return;
    m_aberta = true;
    accept();
}
