/*
 * Drives CampoValor and CampoMascarado with simulated keys and clicks. The amount fields sit in a
 * real window that is shown and active, so focus changes behave as they do in use. The amount
 * tests show that typed text replaces the shown amount however the field was entered, and that
 * leaving the field shows two decimals. The masked-field tests show that a fixed prefix stays out
 * of both typing and the value.
 */
#include "CamposFicha.h"

#include <QVBoxLayout>
#include <QtTest>

// How focus reaches the amount field in each data row.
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
        // Key clicks and hasFocus need an active window; without one, focus would not move as it
        // does in use.
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        // The field starts at 1000, so text appended to it would differ from text that replaces
        // it.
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
        // Leaving the field formats the typed 25,5 as 25,50; text appended to 1000 would not
        // compare equal.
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
        // No selection shows the click placed the cursor rather than re-selecting the whole value,
        // as entering the field does.
        QVERIFY(!valor->hasSelectedText());
    }

    // A fixed prefix is shown but is neither typed nor part of the value, even
    // when the value begins with the prefix's own characters.
    void prefixoFixo_data()
    {
        QTest::addColumn<bool>("digitado");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("digitado") << true << "000262" << "11.222.333/0002-62";
        QTest::newRow("digitado igual ao prefixo") << true << "112223" << "11.222.333/1122-23";
        QTest::newRow("mostrado") << false << "000262" << "11.222.333/0002-62";
        QTest::newRow("mostrado igual ao prefixo") << false << "112223" << "11.222.333/1122-23";
        // With no value, the mask shows its placeholder underscores after the prefix.
        QTest::newRow("vazio") << false << "" << "11.222.333/____-__";
    }
    void prefixoFixo()
    {
        QFETCH(bool, digitado);
        QFETCH(QString, valor);
        CampoMascarado campo(CampoMascarado::Tipo::Estabelecimento);
        campo.fixaPrefixo(QStringLiteral("11.222.333/"));
        if (digitado) {
            // Typing starts at position 0, inside the prefix, yet the digits land after it and the
            // value holds only them.
            campo.setCursorPosition(0);
            QTest::keyClicks(&campo, valor);
        } else {
            campo.defineValor(valor);
        }
        QCOMPARE(campo.valor(), valor);
        QTEST(campo.displayText(), "mostrado");
    }
};

QTEST_MAIN(TesteCamposFicha)
#include "tst_camposficha.moc"
