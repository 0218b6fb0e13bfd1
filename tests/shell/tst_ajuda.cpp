#include "Ajuda.h"
#include "JanelaAjuda.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

class TesteAjuda : public QObject {
    Q_OBJECT

private slots:
    void paginaDoContexto_data()
    {
        QTest::addColumn<int>("contexto");
        QTest::addColumn<QString>("pagina");
        QTest::newRow("conteúdo") << 0 << "indice.html";
        QTest::newRow("importação") << 7 << "importacao.html";
        QTest::newRow("navegação e impressora") << 8 << "navegacao.html";
        QTest::newRow("cadastro") << 1003 << "cadastro.html";
        QTest::newRow("débitos") << 1004 << "debitos.html";
        QTest::newRow("trimestre anterior") << 1005 << "trimestre.html";
        QTest::newRow("resumo") << 1007 << "resumo.html";
        QTest::newRow("transmissão") << 6007 << "transmissao.html";
        QTest::newRow("recibo") << 58 << "recibo.html";
        QTest::newRow("desconhecido") << 4242 << "indice.html";
    }
    void paginaDoContexto()
    {
        QFETCH(int, contexto);
        QFETCH(QString, pagina);
        QTemporaryDir cache;
        const Ajuda ajuda(QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/TAVOMensal36.qch"),
                          cache.filePath(QStringLiteral("colecao.qhc")));
        QVERIFY(ajuda.valida());
        const QUrl url = ajuda.pagina(contexto);
        QCOMPARE(url.fileName(), pagina);
        QVERIFY(ajuda.conteudo(url).contains("<h1>"));
    }

    // The pages' headings take their colour from the style sheet in the help file.
    void estiloDasPaginas_data() { paginaDoContexto_data(); }
    void estiloDasPaginas()
    {
        QFETCH(int, contexto);
        QTemporaryDir cache;
        const Ajuda ajuda(QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/TAVOMensal36.qch"),
                          cache.filePath(QStringLiteral("colecao.qhc")));
        JanelaAjuda janela(ajuda);
        janela.mostra(contexto);
        const QTextDocument* pagina = janela.findChild<QTextBrowser*>()->document();
        QTextBlock titulo = pagina->begin();
        while (titulo.isValid() && titulo.blockFormat().headingLevel() != 1)
            titulo = titulo.next();
        QVERIFY(titulo.isValid());
        QCOMPARE(titulo.begin().fragment().charFormat().foreground().color(), QColor(0x1f, 0x3f, 0x77));
    }

    // Help asked for from a modal box must not be blocked by it; asked for
    // later from the main window it is an ordinary window again.
    void sobreJanelaModal()
    {
        QTemporaryDir cache;
        const Ajuda ajuda(QStringLiteral(PASTA_PROGRAMA_CONSTRUIDA "/TAVOMensal36.qch"),
                          cache.filePath(QStringLiteral("colecao.qhc")));
        QWidget principal;
        JanelaAjuda janela(ajuda, &principal);
        principal.show();
        QDialog caixa(&principal);
        bool modal = false;
        QTimer::singleShot(0, &caixa, [&] {
            janela.mostra(0);
            modal = QApplication::activeModalWidget() == &janela;
            janela.close();
            caixa.reject();
        });
        caixa.exec();
        QVERIFY(modal);
        janela.mostra(0);
        QCOMPARE(janela.windowModality(), Qt::NonModal);
        QVERIFY(janela.isVisible());
    }

    void arquivoAusente()
    {
        QTemporaryDir pasta;
        const Ajuda ajuda(pasta.filePath(QStringLiteral("TAVOMensal36.qch")), pasta.filePath(QStringLiteral("c.qhc")));
        QVERIFY(!ajuda.valida());
        QVERIFY(ajuda.pagina(0).isEmpty());
    }
};

QTEST_MAIN(TesteAjuda)
#include "tst_ajuda.moc"
