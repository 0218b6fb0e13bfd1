#include "FixturaDebitos.h"
#include "ModeloPrevia.h"
#include "frmImportarPlanilha.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

// The "Importar Planilha" window driven from the keyboard: a file with a bad
// line is shown with the line's message and cannot be imported; a good file
// is stored and its totals shown.
class TstJanelaPlanilha : public QObject {
    Q_OBJECT

    static constexpr const char* Cabecalho = "cnpj;mes;codigo;periodo;estabelecimento;incorporacao;valor\r\n";

    // The window over a file holding the lines, the file already chosen.
    struct Janela {
        explicit Janela(FixturaDebitos& f, const QByteArray& linhas) : janela({f.estado, f.mensagens, f.servicos, nullptr})
        {
            QFile arquivo(pasta.filePath(QStringLiteral("debitos.csv")));
            // qFatal ends the whole run, not just the current test, when the file cannot be
            // written.
            if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(QByteArray(Cabecalho) + linhas) < 0)
                qFatal("cannot write the spreadsheet");
            // Closing flushes the bytes to disk before the window reads the file back.
            arquivo.close();
            f.servicos.arquivos.respostas.insert(QStringLiteral("Importar Planilha"), arquivo.fileName());
            janela.show();
            // An active window is needed so that QApplication::focusWidget() below returns the
            // window's focused button and not null.
            QApplication::setActiveWindow(&janela);
            if (!QTest::qWaitForWindowActive(&janela))
                qFatal("the window did not become active");
            // Focus starts on "Procurar...", the default button.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        }
        // Looks a child up by object name; it yields null when no child has that name, and the
        // tests dereference the result without checking.
        template <typename T> T* filho(const char* nome) { return janela.findChild<T*>(QLatin1String(nome)); }
        QString celula(int linha, int coluna)
        {
            QAbstractItemModel* m = filho<QTableView>("grdLinhas")->model();
            return m->index(linha, coluna).data().toString();
        }

        // pasta is declared before janela, so the temporary folder exists when the window is built
        // and is removed only after the window is destroyed.
        QTemporaryDir pasta;
        frmImportarPlanilha janela;
    };

private slots:
    void linhaComErroNaoImporta()
    {
        FixturaDebitos f;
        Janela j(f, "11222333000181;201606;2172-01;Junho / 2016;;;1.000,00\r\n"
                    "11222333000181;201606;9999-99;Junho / 2016;;;5,00\r\n"
                    "11222333000181;201606;6912-01;Junho / 2016;;;7,00\r\n");
        auto* importar = j.filho<QPushButton>("cmdImportar");
        QVERIFY(!importar->isEnabled());
        auto* grade = j.filho<QTableView>("grdLinhas");
        QCOMPARE(grade->model()->rowCount(), 3);
        QCOMPARE(j.celula(0, ModeloPrevia::ColSituacao), QStringLiteral("ok"));
        QCOMPARE(j.celula(1, ModeloPrevia::ColLinha), QStringLiteral("3"));
        QCOMPARE(j.celula(1, ModeloPrevia::ColSituacao),
                 QStringLiteral("codigo: Código de receita inexistente ou não informado nas fichas de débito."));
        // ColPrimeiroCampo + 2 is the third field, codigo, which keeps the raw text as read.
        QCOMPARE(j.celula(1, ModeloPrevia::ColPrimeiroCampo + 2), QStringLiteral("9999-99"));
        QCOMPARE(j.celula(2, ModeloPrevia::ColSituacao), QStringLiteral("ok"));
        // The grid's current row is placed on the erroneous line.
        QCOMPARE(grade->currentIndex().row(), 1);
        QVERIFY(j.filho<QLabel>("lblResumo")->text().startsWith(QStringLiteral("3 linhas, 1 com erro")));

        QTest::keyClick(&j.janela, Qt::Key_I, Qt::AltModifier);
        QTest::keyClick(&j.janela, Qt::Key_Return);
        QCOMPARE(f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 0);
        QVERIFY(f.apresentador.mostradas.isEmpty());
    }

    void planilhaBoaImporta()
    {
        FixturaDebitos f;
        Janela j(f, "11222333000181;201606;2172-01;Junho / 2016;;;1.000,00\r\n"
                    "11222333000181;201606;6912-01;Junho / 2016;;;7,50\r\n");
        auto* importar = j.filho<QPushButton>("cmdImportar");
        QVERIFY(importar->isEnabled());
        auto* totais = j.filho<QTableView>("grdTotais")->model();
        QCOMPARE(totais->rowCount(), 1);
        // The totals row shows the CNPJ formatted and the month 201606 as "06/2016".
        QCOMPARE(totais->index(0, 0).data().toString(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(totais->index(0, 1).data().toString(), QStringLiteral("06/2016"));
        QCOMPARE(totais->index(0, 3).data().toString(), QStringLiteral("2"));
        // The total is the sum of the two lines: 1.000,00 + 7,50 = 1.007,50.
        QCOMPARE(totais->index(0, 4).data().toString(), QStringLiteral("1.007,50"));
        QCOMPARE(f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 0); // the preview keeps nothing

        // Enter runs the default button, now "Importar".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Both lines are stored only after the key press.
        QCOMPARE(f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 2);
        QCOMPARE(f.moeda("SELECT SUM(Va_Debito) FROM DEBITO"), reais("1007,50"));
        QCOMPARE(j.janela.gravadas(), 2);
        QCOMPARE(f.apresentador.mostradas.size(), 1);
        QCOMPARE(f.apresentador.mostradas.first().texto, QStringLiteral("Planilha importada: 2 linhas gravadas."));
        // The button turns off once the lines are stored.
        QVERIFY(!importar->isEnabled());
    }
};

// QTEST_MAIN builds a full QApplication, which the widgets need.
QTEST_MAIN(TstJanelaPlanilha)
#include "tst_janelaplanilha.moc"
