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
{
    AjudaContexto::define(this, contextoAjuda);
    grade->setObjectName(nomeGrade);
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
    layout->addWidget(new QLabel(rotulo));
    layout->addWidget(grade);
    layout->addWidget(botoes);
    resize(760, 360);

    connect(grade->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &JanelaEscolhaDeclaracoes::atualizaOk);
    connect(cmdOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdTodas, &QPushButton::clicked, this, &JanelaEscolhaDeclaracoes::todas);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAjuda, &QPushButton::clicked, this, [this] { AbreAjuda(this); });
    grade->setFocus();
}

void JanelaEscolhaDeclaracoes::atualizaOk()
{
    cmdOk->setEnabled(grade->selectionModel()->hasSelection());
}

void JanelaEscolhaDeclaracoes::todas()
{
    if (grade->selectionModel()->selectedRows().size() == grade->linhas())
        grade->clearSelection();
    else
        grade->selectAll();
    atualizaOk();
}
