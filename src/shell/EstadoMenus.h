#pragma once
// Which menu items and toolbar buttons each enabling routine of the main
// window switches, and to what. Items are named by their command.
#include <QString>
#include <QVector>
#include <utility>

struct Habilitacao {
    QString item;
    bool habilitado;
};

// The toolbar positions that hold buttons (1, 7, 9 and 13 are separators).
inline constexpr int BotoesBarra[] = {2, 3, 4, 5, 6, 8, 10, 11, 12, 14};
// The buttons the navigation switch covers: all but help.
inline constexpr int BotoesNavegacao[] = {2, 3, 4, 5, 6, 8, 10, 11, 14};

// Menu items that depend on the declarations.
QVector<Habilitacao> MenusSemDeclaracao(int quantidade);
QVector<Habilitacao> MenusDeclaracao();
// Toolbar buttons by position.
QVector<std::pair<int, bool>> BotoesSemDeclaracao(int quantidade);
QVector<std::pair<int, bool>> BotoesDeclaracao();
