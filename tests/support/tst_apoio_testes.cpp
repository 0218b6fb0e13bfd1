/*
 * Checks ConfereOuro against support/ouro-exemplo.txt, whose bytes are "linha 1\r\nlinha 2\r\n".
 * An equal input leaves no ".atual" file. Each differing input is reported at its first differing
 * byte and written out unchanged.
 */
#include "Ouro.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The golden-file helper must never pass a difference silently, and must
// leave the actual output where a reviewer finds it.
class TstApoioTestes : public QObject {
    Q_OBJECT
private slots:
    void ouroIgualNaoDeixaArquivo();
    void ouroDiferenteGravaAtual_data();
    void ouroDiferenteGravaAtual();

private:
    const QString m_ouro = QStringLiteral("support/ouro-exemplo.txt");
    const QString m_caminho = QStringLiteral(TAVO_TESTS_DIR "/support/ouro-exemplo.txt");
};

void TstApoioTestes::ouroIgualNaoDeixaArquivo()
{
    // A leftover from an earlier failed run is removed first, so the check really shows that a
    // match leaves nothing.
    QFile::remove(m_caminho + ".atual");
    QString diferenca;
    QVERIFY2(ConfereOuro("linha 1\r\nlinha 2\r\n", m_ouro, &diferenca), qPrintable(diferenca));
    QVERIFY(!QFile::exists(m_caminho + ".atual"));
}

void TstApoioTestes::ouroDiferenteGravaAtual_data()
{
    QTest::addColumn<QByteArray>("atual");
    QTest::addColumn<QString>("posicao");
    // Byte 15 is the '3' of "linha 3". The cut input ends at byte 9, its own length. Without CR,
    // the '\n' meets the golden '\r' at byte 7.
    QTest::newRow("um byte trocado") << QByteArray("linha 1\r\nlinha 3\r\n") << "at byte 15";
    QTest::newRow("mais curto") << QByteArray("linha 1\r\n") << "at byte 9";
    QTest::newRow("sem CR") << QByteArray("linha 1\nlinha 2\n") << "at byte 7";
}

void TstApoioTestes::ouroDiferenteGravaAtual()
{
    QFETCH(QByteArray, atual);
    QFETCH(QString, posicao);
    QString diferenca;
    QVERIFY(!ConfereOuro(atual, m_ouro, &diferenca));
    QVERIFY2(diferenca.contains(posicao), qPrintable(diferenca));
    QFile gravado(m_caminho + ".atual");
    QVERIFY(gravado.open(QIODevice::ReadOnly));
    QCOMPARE(gravado.readAll(), atual);
    // Removed so the next row and the equal case start clean.
    gravado.remove();
}

QTEST_GUILESS_MAIN(TstApoioTestes)
#include "tst_apoio_testes.moc"
