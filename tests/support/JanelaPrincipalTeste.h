#pragma once
// The main window over a fresh program state with every real sheet and
// command registered, driven from its menus and tree as a user does.
#include "MDITavo.h"
#include "ProgramaTeste.h"
#include "RegistroFichas.h"

#include <QStringList>
#include <memory>

class QTreeWidget;

struct JanelaPrincipalTeste {
    JanelaPrincipalTeste();
    ~JanelaPrincipalTeste();

    QSqlDatabase& banco() { return p.bt.banco(); }

    // Registers the real sheets and commands and shows the window; false
    // when the load step fails or the window does not become active.
    bool abre();
    // Runs a command whose window would choose the given declaration.
    void escolhePor(const QString& comando, qint64 idDeclaracao);
    // Opens the folder by its button text and returns its tree.
    QTreeWidget* pasta(const QString& texto);
    // Clicks a visible node by its path of texts from a root ("" is the first
    // child); false when the path does not lead to a node.
    static bool clicaNo(QTreeWidget* arvore, const QStringList& caminho);

    ProgramaTeste p;
    RegistroFichas fichas;
    RegistroComandos comandos;
    std::unique_ptr<MDITavo> janela;
};
