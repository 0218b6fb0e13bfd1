#pragma once
// The sunken panel labels that show a declaration's identification and
// counts above lists and in the main window.
#include <QString>

class QLabel;
class QWidget;

QLabel* PainelRebaixado(const QString& nome, const QString& texto = {}, QWidget* pai = nullptr);
