#pragma once
// Applies a field's key rules to a key press before the field sees it.
#include <QList>
#include <QString>

class QKeyEvent;
class QObject;

// True when the press was consumed: discarded, or replaced by the key the
// rules turn it into ("." typed as ","), which is delivered to the field.
bool EntregaTeclaFiltrada(QObject* campo, const QKeyEvent& tecla, const QString& tipo, bool decimais, bool menos,
                          const QList<int>& atalhos);
