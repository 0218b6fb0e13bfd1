// The floor of the start-up bench: a bare Qt program that opens the same
// database and shows a main window with a menu, a toolbar and a tree of the
// declarations, marking its first paint the way the program does.
#include "PrimeiraPintura.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    banco.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    if (!banco.open())
        return 2;

    QMainWindow janela;
    for (const char* menu : {"&Arquivo", "&Declaração", "&Utilitários", "A&juda"}) {
        QMenu* m = janela.menuBar()->addMenu(QString::fromUtf8(menu));
        m->addAction(QStringLiteral("&Abrir"));
        m->addAction(QStringLiteral("&Sair"));
    }
    QToolBar* barra = janela.addToolBar(QStringLiteral("Ferramentas"));
    for (const auto icone : {QStyle::SP_FileIcon, QStyle::SP_DirOpenIcon, QStyle::SP_TrashIcon,
                             QStyle::SP_DialogSaveButton, QStyle::SP_DialogHelpButton})
        barra->addAction(janela.style()->standardIcon(icone), QString());
    auto* arvore = new QTreeWidget(&janela);
    arvore->setHeaderLabels({QStringLiteral("CNPJ"), QStringLiteral("Mês"), QStringLiteral("Nome")});
    QSqlQuery q(QStringLiteral("SELECT Nu_CNPJ, In_mofg, No_Nome_Empresarial FROM DECLARACAO ORDER BY Nu_CNPJ"),
                banco);
    while (q.next())
        new QTreeWidgetItem(arvore, {q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    janela.setCentralWidget(arvore);

    if (const QScreen* tela = QGuiApplication::primaryScreen())
        janela.setGeometry(tela->availableGeometry());
    PrimeiraPintura pintura(janela, [] {
        MarcaInicio("primeira pintura");
        MarcaInicio("carregada");
        QCoreApplication::quit();
    });
    janela.showMaximized();
    return app.exec();
}
