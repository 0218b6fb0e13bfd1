/*
 * Qt tests for the character rules on delivery text: Cp1252 encoding and decoding,
 * TestaCaracterValido and BytesGravacao. In mode 1, used by the gravacao rows, the text is
 * upper-cased and stripped of accents in place and checked against one allowed set. Mode 2 checks
 * against a different set and leaves the text untouched, and any other mode is refused.
 */
#include "CaracterValido.h"
#include "Cp1252.h"

#include <QtTest>

class TstCaracterEntrega : public QObject {
    Q_OBJECT

private slots:
    void codigoDePagina()
    {
        QCOMPARE(Cp1252::Codifica(QStringLiteral("Ação €Ÿ—")), QByteArray("A\xE7\xE3o \x80\x9F\x97"));
        // Codifica gives no value for a character outside the code page, such as Ω, and Codigo
        // gives -1 for U+0080.
        QCOMPARE(Cp1252::Codifica(QStringLiteral("Ω")), std::nullopt);
        QCOMPARE(Cp1252::Codigo(QChar(0x0080)), -1);
        // Every one of the 256 byte values must survive a decode followed by an encode.
        QByteArray todos;
        for (int b = 0; b < 256; ++b)
            todos.append(static_cast<char>(b));
        QCOMPARE(Cp1252::Codifica(Cp1252::Decodifica(todos)), todos);
        QCOMPARE(Cp1252::Decodifica("\xC7\xE3\x80"), QStringLiteral("Çã€"));
    }

    void gravacao_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<bool>("valido");
        QTest::newRow("acentos") << "João Ávila Muñoz" << "JOAO AVILA MUNOZ" << true;
        QTest::newRow("ípsilons") << "ýÿŸÝ" << "YYYY" << true;
        QTest::newRow("e-mail") << "fulano.tal@empresa.com.br" << "FULANO.TAL@EMPRESA.COM.BR" << true;
        QTest::newRow("sinais admitidos") << "!&'()*+,-./:;<=>?^_`" << "!&'()*+,-./:;<=>?^_`" << true;
        QTest::newRow("número") << "Rua #1" << "RUA #1" << false;
        QTest::newRow("por cento") << "50% a mais" << "50% A MAIS" << false;
        QTest::newRow("aspas") << "\"x\"" << "\"X\"" << false;
        QTest::newRow("cifrão") << "R$" << "R$" << false;
        QTest::newRow("colchetes") << "[a]" << "[A]" << false;
        QTest::newRow("barra invertida") << "a\\b" << "A\\B" << false;
        QTest::newRow("chaves") << "{a}" << "{A}" << false;
        QTest::newRow("til solto") << "a~" << "A~" << false;
        QTest::newRow("tabulação") << "a\tb" << "A\tB" << false;
        QTest::newRow("ordinal") << "Nº 5" << "Nº 5" << false;
        QTest::newRow("fora da lista") << "Æ" << "Æ" << false;
        QTest::newRow("euro") << "€" << "€" << false;
        QTest::newRow("fora do código") << "Ωa" << "ΩA" << false;
    }
    void gravacao()
    {
        QFETCH(QString, texto);
        QFETCH(QString, resultado);
        QFETCH(bool, valido);
        // The writer's path straight to bytes follows the same rule.
        QByteArray bytes;
        // The bytes are compared only when the text is valid.
        QCOMPARE(BytesGravacao(texto, bytes), valido);
        if (valido)
            QCOMPARE(bytes, resultado.toLatin1());
        QCOMPARE(TestaCaracterValido(texto, 1), valido);
        // The text is rewritten even when refused, so "Rua #1" still ends up as "RUA #1".
        QCOMPARE(texto, resultado);
    }

    void leitura_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::newRow("acentos passam") << "João Ávila Ção ÿ" << true;
        QTest::newRow("sinais") << "!&'()*+,-./:<>?@^_`" << true;
        // Reading refuses ";" and "=", which writing accepts.
        QTest::newRow("ponto e vírgula") << "a;b" << false;
        QTest::newRow("igual") << "a=b" << false;
        QTest::newRow("número") << "#" << false;
        QTest::newRow("colchete") << "]" << false;
        QTest::newRow("ordinal") << "º" << false;
        QTest::newRow("de 123 a 191") << "{" << false;
        QTest::newRow("euro") << "€" << false;
        // Each letter gets its own row named by the character. These letters are refused on
        // reading, while other accented letters pass.
        for (const char* recusada : {"Å", "Æ", "Ð", "×", "Ø", "Þ", "ß", "å", "æ", "ð", "÷", "ø", "þ"})
            QTest::newRow(recusada) << QString::fromUtf8(recusada) << false;
        QTest::newRow("controle") << "a\nb" << false;
        QTest::newRow("fora do código") << "Ω" << false;
    }
    void leitura()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        const QString original = texto;
        QCOMPARE(TestaCaracterValido(texto, 2), valido);
        QCOMPARE(texto, original);
    }

    void outroModo()
    {
        QString texto = QStringLiteral("abc");
        // An unknown mode returns false and leaves the text unchanged.
        QVERIFY(!TestaCaracterValido(texto, 3));
        QCOMPARE(texto, QStringLiteral("abc"));
    }
};

QTEST_GUILESS_MAIN(TstCaracterEntrega)
#include "tst_caracterentrega.moc"
