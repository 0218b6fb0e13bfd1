// The backup and restore windows driven offscreen: choose the folder, pick
// every declaration, Ok; then list the files and restore one.
#include "ApoioCopia.h"
#include "ProgramaTeste.h"
#include "RegistroFichas.h"
#include "frmUtil_Backup.h"
#include "frmUtil_Restaurar.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// Uses QTEST_MAIN because real widgets are created and clicked. findChild locates them by their
// object names.
class TstJanelasCopia : public QObject {
    Q_OBJECT

private slots:
    void gravaERestaura()
    {
        ProgramaTeste p;
        p.estado.PastaPrograma = p.bt.pasta();
        InsereDeclaracaoCopia(p.bt.banco(), QStringLiteral("11222333000181"));
        InsereDeclaracaoCopia(p.bt.banco(), QStringLiteral("44555666000172"));
        QTemporaryDir destino;
        // The file service returns this folder whenever a dialog with this title asks, so cmdPasta
        // in both windows lands on destino.
        p.servicos.arquivos.respostas.insert(QStringLiteral("Pasta da cópia de segurança"), destino.path());
        ContextoJanela c{p.estado, p.mensagens, p.servicos, nullptr};

        frmUtil_Backup copia(c);
        copia.show();
        auto* ok = copia.findChild<QPushButton*>(QStringLiteral("cmdOk"));
        // Ok starts disabled and only becomes usable once a folder is chosen and declarations are
        // picked.
        QVERIFY(!ok->isEnabled());
        QTest::mouseClick(copia.findChild<QPushButton*>(QStringLiteral("cmdPasta")), Qt::LeftButton);
        QCOMPARE(copia.findChild<QLabel*>(QStringLiteral("lblPasta"))->text(), destino.path());
        QVERIFY(copia.findChild<QLabel*>(QStringLiteral("lblEspaco"))->text().startsWith("Espaço disponível em "));
        QTest::mouseClick(copia.findChild<QPushButton*>(QStringLiteral("cmdTodas")), Qt::LeftButton);
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        // Both declarations are written, one in each company folder.
        QCOMPARE(copia.gravados(), 2);
        QCOMPARE(p.apresentador.mostradas.last().texto, QStringLiteral("Declarações gravadas com sucesso."));
        QCOMPARE(QDir(destino.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{"11222333", "44555666"}));

        // With the declarations gone, the restore has nothing to replace and asks no question, so
        // 000340 is its only box.
        QSqlQuery(p.bt.banco()).exec(QStringLiteral("DELETE FROM DECLARACAO"));
        frmUtil_Restaurar restaura(c);
        restaura.show();
        auto* grade = restaura.findChild<QTableView*>(QStringLiteral("grdRestaurar"));
        QTest::mouseClick(restaura.findChild<QPushButton*>(QStringLiteral("cmdPasta")), Qt::LeftButton);
        QCOMPARE(grade->model()->rowCount(), 2);
        // The grid shows the CNPJ formatted. Row 0 is the one the final query finds restored.
        QCOMPARE(grade->model()->index(0, 0).data().toString(), QStringLiteral("11.222.333/0001-81"));
        grade->selectRow(0);
        p.apresentador.mostradas.clear();
        QTest::mouseClick(restaura.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        QCOMPARE(p.apresentador.codigos(), QStringList{"000340"});
        QCOMPARE(restaura.restauradas(), 1);
        QSqlQuery q(p.bt.banco());
        q.exec(QStringLiteral("SELECT Nu_CNPJ FROM DECLARACAO"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("11222333000181"));
        QVERIFY(!q.next());
    }
};

QTEST_MAIN(TstJanelasCopia)
#include "tst_janelascopia.moc"
