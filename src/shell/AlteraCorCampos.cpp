#include "AlteraCorCampos.h"

#include "CoresCampos.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QVariant>
#include <QWidget>

namespace {

const char* const PropriedadeGrupo = "Tag";

void aplicaCor(QWidget* campo, QRgb cor)
{
    QPalette paleta = campo->palette();
    paleta.setColor(QPalette::Base, QColor(cor));
    // A field closed while editing (a list or a number the entry does not
    // ask for) is grey like one that may not be typed, lists included.
    for (const QPalette::ColorRole papel : {QPalette::Base, QPalette::Button})
        paleta.setColor(QPalette::Disabled, papel, QColor(CoresCampos::Cinza));
    // A grey field still shows its value: the default disabled text is grey on grey.
    paleta.setColor(QPalette::Disabled, QPalette::Text, QColor(Qt::black));
    paleta.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(Qt::black));
    campo->setPalette(paleta);
    const bool digitavel = cor == CoresCampos::Branco;
    // A read-only field left in the Tab chain would swallow what is typed there.
    const Qt::FocusPolicy foco = digitavel ? Qt::StrongFocus : Qt::NoFocus;
    if (auto* l = qobject_cast<QLineEdit*>(campo)) {
        l->setReadOnly(!digitavel);
        l->setFocusPolicy(foco);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(campo)) {
        t->setReadOnly(!digitavel);
        t->setFocusPolicy(foco);
    } else {
        campo->setEnabled(digitavel);
    }
}

} // namespace

void DefineGrupoCampo(QWidget* campo, const QString& grupo)
{
    campo->setProperty(PropriedadeGrupo, grupo);
}

QString GrupoCampo(const QWidget* campo)
{
    return campo->property(PropriedadeGrupo).toString().toUpper();
}

void AlteraCorCampos(const QList<QWidget*>& campos, const QString& estado, int situacao, int corEstado)
{
    const QHash<QString, QRgb> cores = CoresCampos::CoresDaSituacao(situacao, estado, corEstado);
    for (QWidget* campo : campos) {
        const auto cor = cores.constFind(GrupoCampo(campo));
        if (cor != cores.constEnd())
            aplicaCor(campo, *cor);
    }
}
