#include "frmExcluir_Decla.h"

#include "AjudaContexto.h"
#include "ApoioJanelas.h"
#include "EstadoPrograma.h"
#include "GradeDeclaracoes.h"
#include "frmConfirmaExclusao.h"

#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int ContextoAjuda = 1003;
}

frmExcluir_Decla::frmExcluir_Decla(EstadoPrograma& estado, Mensageiro& mensagens, QWidget* pai)
    : JanelaModal(pai)
    , m_estado(estado)
    , m_mensagens(mensagens)
    , grdExcluir(new GradeDeclaracoes(estado.BancoDados, QAbstractItemView::ExtendedSelection))
    , cmdOk(new QPushButton(QStringLiteral("&Ok")))
{
    setWindowTitle(QStringLiteral("Excluir Declaração"));
    AjudaContexto::define(this, ContextoAjuda);
    grdExcluir->setObjectName(QStringLiteral("grdExcluir"));
    cmdOk->setObjectName(QStringLiteral("cmdOk"));

    auto* cmdTodas = new QPushButton(QStringLiteral("&Todas"));
    cmdTodas->setObjectName(QStringLiteral("cmdTodas"));
    auto* cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    auto* cmdAjuda = new QPushButton(QStringLiteral("&Ajuda"));
    auto* botoes = new QDialogButtonBox;
    botoes->addButton(cmdOk, QDialogButtonBox::AcceptRole);
    botoes->addButton(cmdTodas, QDialogButtonBox::ActionRole);
    botoes->addButton(cmdCancelar, QDialogButtonBox::RejectRole);
    botoes->addButton(cmdAjuda, QDialogButtonBox::HelpRole);
    cmdOk->setDefault(true);
    cmdOk->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selecionar as declarações a serem excluídas:")));
    layout->addWidget(grdExcluir);
    layout->addWidget(botoes);
    resize(760, 360);

    connect(grdExcluir->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmExcluir_Decla::atualizaOk);
    connect(cmdOk, &QPushButton::clicked, this, &frmExcluir_Decla::confirma);
    connect(cmdTodas, &QPushButton::clicked, this, &frmExcluir_Decla::todas);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAjuda, &QPushButton::clicked, this, [this] { AbreAjuda(this); });
    grdExcluir->setFocus();
}

void frmExcluir_Decla::atualizaOk()
{
    cmdOk->setEnabled(grdExcluir->selectionModel()->hasSelection());
}

void frmExcluir_Decla::todas()
{
    if (grdExcluir->selectionModel()->selectedRows().size() == grdExcluir->linhas())
        grdExcluir->clearSelection();
    else
        grdExcluir->selectAll();
    atualizaOk();
}

void frmExcluir_Decla::confirma()
{
    const QList<qint64> escolhidas = grdExcluir->selecionados();
    if (escolhidas.isEmpty())
        return;
    frmConfirmaExclusao confirmacao(m_estado, m_mensagens, escolhidas, this);
    confirmacao.exec();
    m_excluidas += confirmacao.excluidas();
    grdExcluir->carrega();
    atualizaOk();
    if (grdExcluir->linhas() == 0)
        accept();
    else
        grdExcluir->setFocus();
}
