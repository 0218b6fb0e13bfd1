/*
 * Builds the modal About dialog as a grid. The emblem spans rows 0 to 5 of column 0, beside the
 * name, title, description, the organisation names in upper case, the version date and the page
 * link. The button box spans both columns in row 6.
 */
#include "frmSobre.h"

#include "Ajuda.h"
#include "Emblema.h"
#include "Inicializacao.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

frmSobre::frmSobre(const std::function<void(const QString&)>& abrePagina, QWidget* pai)
    : JanelaModal(pai)
{
    setWindowTitle(QStringLiteral("Sobre a TAVO Mensal 3.6"));
    setModal(true);

    auto* emblema = new Emblema(this);
    emblema->setFixedSize(96, 96);

    auto* lblNome = new QLabel(QStringLiteral("TAVO Mensal 3.6"), this);
    QFont grande = lblNome->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    lblNome->setFont(grande);
    auto* lblTitulo = new QLabel(QStringLiteral("Declaração de Termos Apurados e Valores Ordinários"), this);
    auto* lblDescricao = new QLabel(
        QStringLiteral("Programa para preenchimento da Declaração de Termos Apurados e Valores Ordinários."), this);
    lblDescricao->setWordWrap(true);
    auto* lblOrgao = new QLabel(QStringLiteral("Ministério Quelvar").toUpper() + '\n'
                                    + QStringLiteral("Secretaria da Zentaria do Brasil").toUpper(),
                                this);
    auto* lblVersao = new QLabel(QStringLiteral("Versão de ") + DataVersao, this);
    // Both %1 take PaginaORX, so the shown text is the link's own target.
    auto* lblPagina = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(PaginaORX), this);
    lblPagina->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The label does not open the link itself; abrePagina receives the target, and the connection
    // ends with the dialog.
    connect(lblPagina, &QLabel::linkActivated, this, abrePagina);

    auto* botoes = new QDialogButtonBox(this);
    // AcceptRole makes the box emit accepted, which closes the dialog through accept; as the
    // default button it answers Enter.
    QPushButton* cmdOk = botoes->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    cmdOk->setDefault(true);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(18);
    layout->addWidget(emblema, 0, 0, 6, 1, Qt::AlignTop);
    layout->addWidget(lblNome, 0, 1);
    layout->addWidget(lblTitulo, 1, 1);
    layout->addWidget(lblDescricao, 2, 1);
    layout->addWidget(lblOrgao, 3, 1);
    layout->addWidget(lblVersao, 4, 1);
    layout->addWidget(lblPagina, 5, 1);
    layout->addWidget(botoes, 6, 0, 1, 2);
}
