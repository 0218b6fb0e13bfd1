#pragma once
// Colours the fields of a sheet by their group tag and the editing state.
#include <QList>
#include <QString>

class QWidget;

// The tag of a field's group ("CPO1".."CPO9"), kept as a property of the control.
void DefineGrupoCampo(QWidget* campo, const QString& grupo);
QString GrupoCampo(const QWidget* campo);

// White fields may be typed; grey ones are shown read-only.
void AlteraCorCampos(const QList<QWidget*>& campos, const QString& estado, int situacao, int corEstado);
