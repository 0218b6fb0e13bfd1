/*
 * Builds the modal that asks whether the month debts also go into the new declaration and, if they
 * do, whether their values are kept or zeroed. The caller reads the answer through copiarDebitos
 * and manterValores after the dialog closes. The value choice stays disabled until the box is
 * ticked, and zeroed values start selected.
 */
#include "frmCopiaDebitos.h"

#include "AjudaContexto.h"
#include "ContextosAjuda.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmCopiaDebitos::frmCopiaDebitos(const QString& origem, QWidget* pai)
    : JanelaModal(pai)
    , chkCopiarDebitos(new QCheckBox(QStringLiteral("Copiar também os &débitos")))
    , optZerados(new QRadioButton(QStringLiteral("Valores &zerados")))
    , optManter(new QRadioButton(QStringLiteral("&Manter valores")))
{
    setWindowTitle(QStringLiteral("Nova Declaração"));
    AjudaContexto::define(this, ContextoAjuda::CopiaDebitos);
    chkCopiarDebitos->setObjectName(QStringLiteral("chkCopiarDebitos"));
    optZerados->setObjectName(QStringLiteral("optZerados"));
    optManter->setObjectName(QStringLiteral("optManter"));
    optZerados->setChecked(true);

    auto* valores = new QGroupBox(QStringLiteral("Valores dos débitos"));
    auto* lv = new QVBoxLayout(valores);
    lv->addWidget(optZerados);
    lv->addWidget(optManter);
    // The group starts disabled because the box starts unticked. The toggled connection below
    // keeps the two in step from then on.
    valores->setEnabled(false);

    auto* botoes = new QDialogButtonBox;
    auto* ok = botoes->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Débitos do mês da declaração de %1.").arg(origem)));
    layout->addWidget(chkCopiarDebitos);
    layout->addWidget(valores);
    layout->addWidget(botoes);

    connect(chkCopiarDebitos, &QCheckBox::toggled, valores, &QWidget::setEnabled);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    chkCopiarDebitos->setFocus();
}

bool frmCopiaDebitos::copiarDebitos() const
{
    return chkCopiarDebitos->isChecked();
}

bool frmCopiaDebitos::manterValores() const
{
    // A user can pick Manter and then untick the box, which leaves optManter checked but disabled.
    // The box test makes that case report false, so values are kept only when debts are copied at
    // all.
    return chkCopiarDebitos->isChecked() && optManter->isChecked();
}
