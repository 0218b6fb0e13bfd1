/*
 * Reads a QBuffer through LeitorLinhas with a limit of 8 and compares the lines returned with each
 * row's expectation. The rows show that lines end at CR LF, a lone LF stays inside the line, a
 * line over the limit stops reading and sets linhaLonga, and an empty buffer yields nothing.
 */
#include "LeituraLimitada.h"

#include <QBuffer>
#include <QtTest>

// Lines read with a bound of 8 characters.
class TstLeitorLinhas : public QObject {
    Q_OBJECT

private slots:
    void linhas_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QList<QByteArray>>("esperadas");
        QTest::addColumn<bool>("longa");

        // A short line after a long one carries nothing of it.
        QTest::newRow("curta apos longa") << QByteArray("abcdefg\r\nxy\r\n\r\nz")
                                          << QList<QByteArray>{"abcdefg", "xy", "", "z"} << false;
        QTest::newRow("LF sozinho fica") << QByteArray("ab\ncd\r\n") << QList<QByteArray>{"ab\n", "cd"} << false;
        // The eleven-character line passes the limit, so reading stops after ab and xy is never
        // returned.
        QTest::newRow("longa no meio") << QByteArray("ab\r\nabcdefghijk\r\nxy\r\n") << QList<QByteArray>{"ab"}
                                       << true;
        QTest::newRow("longa sem fim de linha") << QByteArray("abcdefghijkl") << QList<QByteArray>{} << true;
        QTest::newRow("vazio") << QByteArray() << QList<QByteArray>{} << false;
    }

    void linhas()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(QList<QByteArray>, esperadas);
        QFETCH(bool, longa);
        QBuffer dispositivo(&conteudo);
        QVERIFY(dispositivo.open(QIODevice::ReadOnly));
        LeitorLinhas leitor(dispositivo, 8);
        QList<QByteArray> lidas;
        QByteArray linha;
        while (leitor.proxima(linha))
            lidas << linha;
        QCOMPARE(lidas, esperadas);
        QCOMPARE(leitor.linhaLonga(), longa);
        // After the final false, the output argument is left empty.
        QVERIFY(linha.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstLeitorLinhas)
#include "tst_leitorlinhas.moc"
