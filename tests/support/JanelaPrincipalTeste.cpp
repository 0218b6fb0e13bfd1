/*
 * Drives the main window as a user would. abre registers the real sheets and commands and shows
 * the window. escolhePor replaces a command's handler with one that loads a fixed declaration, and
 * pasta and clicaNo press the navigation panel's buttons and tree items. abre must run before the
 * other three, since they use janela.
 */
#include "JanelaPrincipalTeste.h"

#include "PainelNavegacao.h"
#include "RegistroDebitos.h"
#include "RegistroDeclaracao.h"
#include "Registros.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidget>

JanelaPrincipalTeste::JanelaPrincipalTeste()
{
    // The program folder becomes the fixture's temporary folder, which holds the copied seed files
    // and their settings.
    p.estado.PastaPrograma = p.bt.pasta();
}

JanelaPrincipalTeste::~JanelaPrincipalTeste() = default;

bool JanelaPrincipalTeste::abre()
{
    RegistraDeclaracao(comandos, fichas);
    RegistraDebitos(comandos, fichas);
    janela = std::make_unique<MDITavo>(p.estado, p.mensagens, p.servicos, fichas, comandos);
    if (!janela->Carrega())
        return false;
    janela->resize(1280, 900);
    janela->show();
    QApplication::setActiveWindow(janela.get());
    return QTest::qWaitForWindowActive(janela.get());
}

void JanelaPrincipalTeste::escolhePor(const QString& comando, qint64 idDeclaracao)
{
    // The handler returns false when the id has no row, which leaves DeclaracaoAtual as it was.
    comandos.registra(comando, [idDeclaracao](const ContextoJanela& c) {
        QSqlQuery q(c.estado.BancoDados);
        q.prepare(QStringLiteral("SELECT * FROM DECLARACAO WHERE Id_Declaracao = ?"));
        q.addBindValue(idDeclaracao);
        if (!q.exec() || !q.next())
            return false;
        CarregaDeclaracao(c.estado.DeclaracaoAtual, q.record());
        return true;
    });
    janela->acao(comando)->trigger();
}

QTreeWidget* JanelaPrincipalTeste::pasta(const QString& texto)
{
    for (QPushButton* b : janela->painel()->findChildren<QPushButton*>())
        if (b->objectName().startsWith(QLatin1String("cmdForms")) && b->text() == texto) {
            QTest::mouseClick(b, Qt::LeftButton);
            // mid(8) drops the eight letters of cmdForms, so a button named cmdFormsDebitos leads
            // to the tree trvFormsDebitos.
            return janela->painel()->findChild<QTreeWidget*>(QStringLiteral("trvForms") + b->objectName().mid(8));
        }
    return nullptr;
}

bool JanelaPrincipalTeste::clicaNo(QTreeWidget* arvore, const QStringList& caminho)
{
    QTreeWidgetItem* item = arvore->findItems(caminho.first(), Qt::MatchExactly).value(0);
    for (const QString& texto : caminho.mid(1)) {
        QTreeWidgetItem* filho = nullptr;
        // An empty text takes the first child only when that child is visible. A step with no
        // match makes item null, so every later step finds nothing.
        for (int i = 0; item && i < item->childCount() && !filho; ++i) {
            QTreeWidgetItem* c = item->child(i);
            if (!c->isHidden() && (c->text(0) == texto || (texto.isEmpty() && i == 0)))
                filho = c;
        }
        item = filho;
    }
    if (!item)
        return false;
    // Pending events run first, so the item's rectangle is read after the tree has updated.
    QCoreApplication::processEvents();
    arvore->scrollToItem(item);
    QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, arvore->visualItemRect(item).center());
    return true;
}
