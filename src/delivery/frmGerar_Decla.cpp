#include "frmGerar_Decla.h"

#include "AjudaContexto.h"
#include "ApoioJanelas.h"
#include "ComandosBanco.h"
#include "EstadoPrograma.h"
#include "GradeDeclaracoes.h"
#include "frmConfirmaGerar.h"

#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The help has no page of its own for writing: its contents.
constexpr int ContextoAjuda = 0;
}

frmGerar_Decla::frmGerar_Decla(const ContextoJanela& contexto)
    : JanelaModal(contexto.pai)
    , m_contexto(contexto)
    , grdAbrir(new GradeDeclaracoes(contexto.estado.BancoDados, QAbstractItemView::ExtendedSelection))
    , cmdOk(new QPushButton(QStringLiteral("&Ok")))
{
    setObjectName(QStringLiteral("frmGerar_Decla"));
    setWindowTitle(QStringLiteral("Gravar Declaração para Entrega à ORX"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    AjudaContexto::define(this, ContextoAjuda);
    grdAbrir->setObjectName(QStringLiteral("grdAbrir"));
    cmdOk->setObjectName(QStringLiteral("cmdOk"));

    auto* cmdTodas = new QPushButton(QStringLiteral("&Todas"));
    cmdTodas->setObjectName(QStringLiteral("cmdTodas"));
    auto* cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"));
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* cmdAjuda = new QPushButton(QStringLiteral("&Ajuda"));
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    auto* botoes = new QDialogButtonBox;
    botoes->addButton(cmdOk, QDialogButtonBox::AcceptRole);
    botoes->addButton(cmdTodas, QDialogButtonBox::ActionRole);
    botoes->addButton(cmdCancelar, QDialogButtonBox::RejectRole);
    botoes->addButton(cmdAjuda, QDialogButtonBox::HelpRole);
    cmdOk->setDefault(true);
    cmdOk->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selecionar as declarações a serem gravadas:")));
    layout->addWidget(grdAbrir);
    layout->addWidget(botoes);
    resize(760, 360);

    connect(grdAbrir->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmGerar_Decla::atualizaOk);
    connect(cmdOk, &QPushButton::clicked, this, [this] { grava(grdAbrir->selecionados()); });
    connect(cmdTodas, &QPushButton::clicked, this, &frmGerar_Decla::todas);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAjuda, &QPushButton::clicked, this, [this] { AbreAjuda(this); });
    grdAbrir->setFocus();
}

void frmGerar_Decla::GravaDeclaracaoAberta()
{
    const qint64 aberta = m_contexto.estado.DeclaracaoAtual.IdDeclaracao;
    if (aberta != 0)
        grava({aberta});
    done(QDialog::Accepted);
}

void frmGerar_Decla::done(int resultado)
{
    QSqlError erro;
    while (!ExecutaComando(m_contexto.estado.BancoDados, QStringLiteral("DELETE FROM ERRO"), {}, &erro)
           && RepeteAposErro(m_contexto.mensagens, erro)) {
    }
    JanelaModal::done(resultado);
}

void frmGerar_Decla::atualizaOk()
{
    cmdOk->setEnabled(grdAbrir->selectionModel()->hasSelection());
}

void frmGerar_Decla::todas()
{
    if (grdAbrir->selectionModel()->selectedRows().size() == grdAbrir->linhas())
        grdAbrir->clearSelection();
    else
        grdAbrir->selectAll();
    atualizaOk();
}

void frmGerar_Decla::grava(const QList<qint64>& declaracoes)
{
    if (declaracoes.isEmpty())
        return;
    ContextoJanela contexto = m_contexto;
    contexto.pai = this;
    frmConfirmaGerar lote(contexto, declaracoes);
    lote.exec();
    grdAbrir->clearSelection();
    atualizaOk();
    grdAbrir->setFocus();
}
