/*
 * Builds the shared multi-choice window: a caption, a grid with extended selection, and a button
 * box whose Ok stays disabled while nothing is selected. Derived windows add controls under the
 * grid and buttons of their own, and implement ok(). atualizaOk and todas are virtual and
 * connected through member pointers, so the signals reach the derived versions.
 */
#include "JanelaEscolhaDeclaracoes.h"

#include "AjudaContexto.h"
#include "ApoioJanelas.h"
#include "GradeDeclaracoes.h"

#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

JanelaEscolhaDeclaracoes::JanelaEscolhaDeclaracoes(const QSqlDatabase& banco, const QString& nomeGrade,
                                                   const QString& rotulo, int contextoAjuda, QWidget* pai)
    : JanelaModal(pai)
    , grade(new GradeDeclaracoes(banco, QAbstractItemView::ExtendedSelection))
    , cmdOk(new QPushButton(QStringLiteral("&Ok")))
    , cmdCancelar(new QPushButton(QStringLiteral("&Cancelar")))
    , m_layout(new QVBoxLayout(this))
    , m_botoes(new QDialogButtonBox)
{
    AjudaContexto::define(this, contextoAjuda);
    grade->setObjectName(nomeGrade);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));

    auto* cmdTodas = new QPushButton(QStringLiteral("&Todas"));
    cmdTodas->setObjectName(QStringLiteral("cmdTodas"));
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* cmdAjuda = new QPushButton(QStringLiteral("&Ajuda"));
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    m_botoes->addButton(cmdOk, QDialogButtonBox::AcceptRole);
    m_botoes->addButton(cmdTodas, QDialogButtonBox::ActionRole);
    m_botoes->addButton(cmdCancelar, QDialogButtonBox::RejectRole);
    m_botoes->addButton(cmdAjuda, QDialogButtonBox::HelpRole);
    cmdOk->setDefault(true);
    // The grid's first load in multiple-choice mode only moves the current row and selects
    // nothing, so Ok starts disabled.
    cmdOk->setEnabled(false);

    m_layout->addWidget(new QLabel(rotulo));
    m_layout->addWidget(grade);
    m_layout->addWidget(m_botoes);
    resize(760, 360);

    // The grid sets its model in its own constructor, so its selection model already exists here.
    connect(grade->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &JanelaEscolhaDeclaracoes::atualizaOk);
    // A header click reloads the grid and leaves nothing selected, so Ok is recomputed then as
    // well.
    connect(grade, &GradeDeclaracoes::recarregada, this, &JanelaEscolhaDeclaracoes::atualizaOk);
    connect(cmdOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdTodas, &QPushButton::clicked, this, &JanelaEscolhaDeclaracoes::todas);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAjuda, &QPushButton::clicked, this, [this] { AbreAjuda(this); });
    grade->setFocus();
}

void JanelaEscolhaDeclaracoes::adicionaAbaixoDaGrade(QWidget* controle)
{
    // The button box was added last, so inserting at count() - 1 places each new control after
    // earlier ones and above the buttons.
    m_layout->insertWidget(m_layout->count() - 1, controle);
}

void JanelaEscolhaDeclaracoes::adicionaBotao(QPushButton* botao)
{
    m_botoes->addButton(botao, QDialogButtonBox::ActionRole);
}

void JanelaEscolhaDeclaracoes::atualizaOk()
{
    cmdOk->setEnabled(grade->selectionModel()->hasSelection());
}

void JanelaEscolhaDeclaracoes::todas()
{
    // Acts as a toggle: when every row is already selected the click clears them, otherwise it
    // selects them all.
    if (grade->selectionModel()->selectedRows().size() == grade->linhas())
        grade->clearSelection();
    else
        grade->selectAll();
    atualizaOk();
}
