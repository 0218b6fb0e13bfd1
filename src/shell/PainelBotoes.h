#pragma once
// The button rows of sheets and maintenance windows: Incluir/Alterar/Excluir
// and Ok/Cancelar, right-aligned.
#include <QString>

class QPushButton;
class QWidget;

QWidget* PainelBotoes(const QString& nome, QWidget* pai);
// A button appended to a panel made by PainelBotoes.
QPushButton* BotaoPainel(const QString& nome, const QString& texto, QWidget* painel);
