/*
 * Explains that transmission needs a separately installed program and gives a clickable link to
 * its page. The caller supplies abrePagina, which is what actually opens the link. The dialog has
 * Ok and Help buttons, and plain-letter shortcuts for both.
 */
#include "frmRecNet.h"

#include "Ajuda.h"
#include "AjudaContexto.h"
#include "ApoioJanelas.h"
#include "ContextosAjuda.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmRecNet::frmRecNet(std::function<void(const QString&)> abrePagina, QWidget* pai)
    : JanelaModal(pai)
{
    setObjectName(QStringLiteral("frmRecNet"));
    setWindowTitle(QStringLiteral("Transmitir via Internet"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    AjudaContexto::define(this, ContextoAjuda::Transmitir);

    auto* lblTexto = new QLabel(
        QStringLiteral("A transmissão da declaração é feita com a versão atual do programa de transmissão Lumeo, "
                       "que pode ser obtida na página da ORX na Internet.\n\n"
                       "Com o Lumeo instalado, o comando \"Transmitir Via Internet\" do menu Declaração envia a "
                       "declaração e grava o recibo de entrega na pasta da declaração, em \"Declarações Gravadas\", "
                       "na pasta do programa."),
        this);
    lblTexto->setObjectName(QStringLiteral("lblTexto"));
    lblTexto->setWordWrap(true);
    // PaginaORX serves as both the link target and its visible text, and the target is what
    // linkActivated passes on.
    auto* lblPagina = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(PaginaORX), this);
    lblPagina->setObjectName(QStringLiteral("lblPagina"));
    lblPagina->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The callback is moved into the connection, so each activation calls it with the link
    // address.
    connect(lblPagina, &QLabel::linkActivated, this, std::move(abrePagina));

    auto* botoes = new QDialogButtonBox(this);
    QPushButton* cmdOk = botoes->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    QPushButton* cmdAjuda = botoes->addButton(QStringLiteral("Aju&da"), QDialogButtonBox::HelpRole);
    cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));
    connect(cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    // Help opens with this dialog as its parent, the same call that the D key makes.
    connect(cmdAjuda, &QPushButton::clicked, this, [this] { AbreAjuda(this); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTexto);
    layout->addWidget(lblPagina);
    layout->addWidget(botoes);
    // A minimum width keeps the word-wrapped text from becoming a tall, narrow column.
    setMinimumWidth(460);
}

void frmRecNet::keyPressEvent(QKeyEvent* evento)
{
    // O and Escape press Ok, D presses Ajuda, as the window's keys do without Alt.
    if (evento->key() == Qt::Key_O || evento->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    if (evento->key() == Qt::Key_D) {
        AbreAjuda(this);
        return;
    }
    // All other keys, including Enter on the default Ok button, get the base dialog's handling.
    JanelaModal::keyPressEvent(evento);
}
