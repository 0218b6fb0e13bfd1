/*
 * Checks the ten-digit hash helpers against zlib's crc32 computed directly: each hash is a CRC
 * written as ten zero-padded decimal digits, and the chained variants carry a running CRC between
 * calls. The record chain feeds each record followed by its own hash into the running value; the
 * receipt chain feeds only the record, starting from a non-zero seed. The header hash and
 * control-number tests fix their expected outputs and rejected inputs.
 */
#include "ControleEntrega.h"
#include "Hash10.h"
#include "Validacao.h"

#include <QtTest>
#include <zlib.h>

namespace {

// crc32 continued from inicial; passing 0 starts a fresh CRC.
quint32 crc(quint32 inicial, const QByteArray& bytes)
{
    return static_cast<quint32>(crc32(inicial, reinterpret_cast<const Bytef*>(bytes.constData()),
                                      static_cast<uInt>(bytes.size())));
}

// 7 gives 0000000007, while the largest quint32, 4294967295, already fills all ten places.
QByteArray dez(quint32 v)
{
    return QByteArray::number(v).rightJustified(10, '0');
}

const QList<QByteArray>& registros()
{
    // One record holds a byte above 0x7F.
    static const QList<QByteArray> r{"R0111222333000181201606000000000", "R02 EMPRESA \xC7 TESTE",
                                     "T911222333000181201606000000000"};
    return r;
}

} // namespace

class TstHashEntrega : public QObject {
    Q_OBJECT

private slots:
    void dezDigitos()
    {
        QCOMPARE(FormataHash10(7), QStringLiteral("0000000007"));
        QCOMPARE(FormataHash10(0xFFFFFFFFu), QStringLiteral("4294967295"));
    }

    void cadeiaDosRegistros()
    {
        quint32 corrente = 0;
        QString correnteTexto;
        quint32 esperado = 0;
        for (const QByteArray& r : registros()) {
            const QByteArray proprio = dez(crc(0, r));
            QCOMPARE(CalcHash10(r, corrente, correnteTexto).toLatin1(), proprio);
            // Next running value: the CRC continued over the record with its own ten digits
            // appended.
            esperado = crc(esperado, r + proprio);
            QCOMPARE(corrente, esperado);
            QCOMPARE(correnteTexto.toLatin1(), dez(esperado));
        }
    }

    void cadeiaDoRecibo()
    {
        quint32 corrente = 12345;
        QString correnteTexto;
        quint32 esperado = 12345;
        for (const QByteArray& r : registros()) {
            QCOMPARE(CalcHash10Recibo(r, corrente, correnteTexto).toLatin1(), dez(crc(0, r)));
            // The receipt chain continues over the record alone.
            esperado = crc(esperado, r);
            QCOMPARE(corrente, esperado);
            QCOMPARE(correnteTexto.toLatin1(), dez(esperado));
        }
    }

    void hashDoHeader()
    {
        const QByteArray corpo = QByteArray("TAVOM   ").leftJustified(364, ' ');
        const QString h = CalcHashHeader(corpo, QStringLiteral("11222333000181"));
        // Only the CNPJ's first eight digits enter the header hash, followed by SufixoHeader and
        // the body; so a CNPJ differing only after the eighth digit gives the same hash, one
        // differing earlier does not, and the plain Hash10 of the body differs.
        QCOMPARE(h.toLatin1(), dez(crc(0, "11222333" + QByteArray(SufixoHeader) + corpo)));
        QCOMPARE(CalcHashHeader(corpo, QStringLiteral("11222333000262")), h);
        QVERIFY(CalcHashHeader(corpo, QStringLiteral("44555666000181")) != h);
        QVERIFY(Hash10(corpo) != h);
    }

    void numeroControle()
    {
        const TextoRegistro n = MontaNumeroControle(QStringLiteral("0123456789"), QStringLiteral("11222333000181"));
        QVERIFY(n.ok());
        QCOMPARE(n.texto, QStringLiteral("79270583614889"));
        QVERIFY(Validacao::ConfereDVModulo11(n.texto, 13, 9) && Validacao::ConfereDVModulo11(n.texto, 14, 9));

        // Refused inputs: a first argument of five characters, one ending in a space, and a CNPJ
        // of thirteen digits.
        QVERIFY(!MontaNumeroControle(QStringLiteral("12345"), QStringLiteral("11222333000181")).ok());
        QVERIFY(!MontaNumeroControle(QStringLiteral("012345678 "), QStringLiteral("11222333000181")).ok());
        QVERIFY(!MontaNumeroControle(QStringLiteral("0123456789"), QStringLiteral("1122233300018")).ok());
    }
};

QTEST_GUILESS_MAIN(TstHashEntrega)
#include "tst_hashentrega.moc"
