#include "CamposFicha.h"

#include <QVBoxLayout>
#include <QtTest>

enum class Entrada { Tab, Clique, Programa };
Q_DECLARE_METATYPE(Entrada)

// Entering an amount field, however it is entered, lets typing replace the
// amount shown instead of adding to it.
class TesteCamposFicha : public QObject {
    Q_OBJECT

private slots:
    void digitarSubstituiOValor_data()
    {
        QTest::addColumn<Entrada>("entrada");
        QTest::newRow("tecla Tab") << Entrada::Tab;
        QTest::newRow("clique do mouse") << Entrada::Clique;
        QTest::newRow("foco dado pelo programa") << Entrada::Programa;
    }
    void digitarSubstituiOValor()
    {
        QFETCH(Entrada, entrada);
        QWidget janela;
        auto* anterior = new QLineEdit(&janela);
        auto* valor = new CampoValor(false, &janela);
        auto* layout = new QVBoxLayout(&janela);
        layout->addWidget(anterior);
        layout->addWidget(valor);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        valor->defineValor(Moeda::deTexto(QStringLiteral("1000")).value());
        anterior->setFocus();

        switch (entrada) {
        case Entrada::Tab:
            QTest::keyClick(anterior, Qt::Key_Tab);
            break;
        case Entrada::Clique:
            QTest::mouseClick(valor, Qt::LeftButton, {}, QPoint(valor->width() / 2, valor->height() / 2));
            break;
        case Entrada::Programa:
            valor->setFocus();
            break;
        }
        QVERIFY(valor->hasFocus());
        QTest::keyClicks(valor, QStringLiteral("25,5"));
        anterior->setFocus();
        QCOMPARE(valor->text(), QStringLiteral("25,50"));
    }

    // A second click inside the field being typed places the cursor as usual.
    void cliqueNoCampoComFocoPosicionaCursor()
    {
        QWidget janela;
        auto* valor = new CampoValor(false, &janela);
        (new QVBoxLayout(&janela))->addWidget(valor);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        valor->setFocus();
        QTest::keyClicks(valor, QStringLiteral("12"));
        QTest::mouseClick(valor, Qt::LeftButton, {}, QPoint(valor->width() / 2, valor->height() / 2));
        QVERIFY(!valor->hasSelectedText());
    }
};

QTEST_MAIN(TesteCamposFicha)
#include "tst_camposficha.moc"
