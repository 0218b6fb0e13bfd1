/*
 * Table-driven Qt tests for the record-field formatters: FormataCampoORX, which turns a stored
 * column value into fixed-width text chosen by a numeric code, FormataValor14 for 14-place
 * amounts, and ValorSemSinal. A call returns a TextoRegistro whose texto holds the field, whose
 * ok() reports success and whose erro carries the refusal text. Refused rows expect an empty
 * texto. Amounts go in in stored form through valor, so the rows also test rounding from
 * ten-thousandths.
 */
#include "CampoRegistro.h"
#include "ValoresRegistro.h"

#include <QtTest>

namespace {

// Column name that enables the special code 40 handling when the line's flag is set.
const QString Incorporacao = QStringLiteral("Nu_CNPJ_Incorporacao");

// An amount as stored: ten-thousandths.
QVariant valor(const char* reais)
{
    // The literals use a comma as the decimal separator, as in "12,3456" or "-9,99".
    return Moeda::deTexto(QString::fromUtf8(reais))->paraColuna();
}

} // namespace

class TstCampoRegistro : public QObject {
    Q_OBJECT

private slots:
    void formatos_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("ret");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("ok");
        const QString c = QStringLiteral("No_Coluna");
        const QVariant nulo;
        // Codes 0, 9 and 30 succeed with an empty field whatever the value.
        QTest::newRow("0 nada") << 0 << 5 << c << QVariant("X") << false << "" << true;
        QTest::newRow("9 nada") << 9 << 5 << c << QVariant("X") << false << "" << true;
        QTest::newRow("30 nada") << 30 << 5 << c << QVariant("X") << false << "" << true;
        // Text codes trim, left-justify and pad with spaces: " abc " in width 6 gives "abc   " and
        // a null gives blanks. Text longer than the width is refused.
        QTest::newRow("1 brancos") << 1 << 3 << c << QVariant("X") << false << "   " << true;
        QTest::newRow("2 aparado") << 2 << 6 << c << QVariant(" abc ") << false << "abc   " << true;
        QTest::newRow("3 nulo") << 3 << 3 << c << nulo << false << "   " << true;
        QTest::newRow("41 justo") << 41 << 3 << c << QVariant("ABC") << false << "ABC" << true;
        QTest::newRow("6 longo recusado") << 6 << 3 << c << QVariant("ABCD") << false << "" << false;
        // Numeric codes pad with leading zeros and refuse negatives, overflow and non-digits. Code
        // 14 turns a blank into zeros.
        QTest::newRow("4 inteiro") << 4 << 5 << c << QVariant(42LL) << false << "00042" << true;
        QTest::newRow("5 dígitos") << 5 << 4 << c << QVariant("012") << false << "0012" << true;
        QTest::newRow("14 vazio") << 14 << 3 << c << QVariant(" ") << false << "000" << true;
        QTest::newRow("4 negativo recusado") << 4 << 3 << c << QVariant(-5LL) << false << "" << false;
        QTest::newRow("4 largo recusado") << 4 << 2 << c << QVariant("123") << false << "" << false;
        QTest::newRow("4 não numérico") << 4 << 3 << c << QVariant("1A") << false << "" << false;
        // Codes 10 to 13, 15 and 17 round to hundredths, so 12,3456 gives 1235. Code 34 rounds to
        // thousandths, giving 12346. Codes 16 and 31 keep all four places, giving 123456.
        QTest::newRow("10 centavos") << 10 << 10 << c << valor("12,3456") << false << "0000001235" << true;
        // A minus sign takes one place: -9,99 fits width 4 as "-999", but -10,00 would need
        // "-1000" and is refused. Codes 10 and 34 refuse any negative.
        QTest::newRow("10 negativo recusado") << 10 << 10 << c << valor("-12,34") << false << "" << false;
        QTest::newRow("10 nulo") << 10 << 4 << c << nulo << false << "0000" << true;
        QTest::newRow("11 negativo") << 11 << 10 << c << valor("-12,34") << false << "-000001234" << true;
        QTest::newRow("13 positivo") << 13 << 10 << c << valor("12,34") << false << "0000001234" << true;
        QTest::newRow("12 largo recusado") << 12 << 4 << c << valor("100,00") << false << "" << false;
        QTest::newRow("15 negativo largo") << 15 << 4 << c << valor("-10,00") << false << "" << false;
        QTest::newRow("17 negativo justo") << 17 << 4 << c << valor("-9,99") << false << "-999" << true;
        QTest::newRow("32 não numérico") << 32 << 5 << c << QVariant("abc") << false << "" << false;
        QTest::newRow("16 décimos de milésimo") << 16 << 8 << c << valor("-12,3456") << false << "-0123456" << true;
        QTest::newRow("31 décimos de milésimo") << 31 << 8 << c << valor("12,3456") << false << "00123456" << true;
        QTest::newRow("34 milésimos") << 34 << 6 << c << valor("12,3456") << false << "012346" << true;
        QTest::newRow("34 negativo recusado") << 34 << 6 << c << valor("-1,00") << false << "" << false;
        // Code 20 writes zeros for any value. Code 21 writes zeros for null or all-zero text and
        // otherwise right-justifies the trimmed text, so " 12A " becomes "   12A".
        QTest::newRow("20 zeros") << 20 << 4 << c << QVariant("99") << false << "0000" << true;
        QTest::newRow("21 zeros") << 21 << 5 << c << QVariant("000") << false << "00000" << true;
        QTest::newRow("21 nulo") << 21 << 5 << c << nulo << false << "00000" << true;
        QTest::newRow("21 à direita") << 21 << 6 << c << QVariant(" 12A ") << false << "   12A" << true;
        // Code 22 is one place wide: 1 or a stored "-1" gives "1", 0 or null gives "0", and any
        // width other than 1 is refused.
        QTest::newRow("22 verdadeiro") << 22 << 1 << c << QVariant(1) << false << "1" << true;
        QTest::newRow("22 verdadeiro antigo") << 22 << 1 << c << QVariant("-1") << false << "1" << true;
        QTest::newRow("22 falso") << 22 << 1 << c << QVariant(0) << false << "0" << true;
        QTest::newRow("22 nulo") << 22 << 1 << c << nulo << false << "0" << true;
        QTest::newRow("22 largura errada") << 22 << 2 << c << QVariant(1) << false << "" << false;
        // Code 38 drops commas before zero-padding. Code 39 turns an eight-digit day-month-year
        // into year-month-day, writes zeros for blank and refuses other lengths.
        QTest::newRow("38 vírgulas") << 38 << 6 << c << QVariant("1,234") << false << "001234" << true;
        QTest::newRow("39 data") << 39 << 8 << c << QVariant("15062016") << false << "20160615" << true;
        QTest::newRow("39 vazia") << 39 << 8 << c << QVariant("") << false << "00000000" << true;
        QTest::newRow("39 inválida") << 39 << 8 << c << QVariant("1506201") << false << "" << false;
        // With the flag set on Nu_CNPJ_Incorporacao, code 40 puts the first eight characters of
        // the line's text before six digits, so "11222333" plus "000343" gives the result.
        // Fourteen digits pass unchanged, other lengths are refused and blank gives zeros. With
        // the flag clear, or on another column, the value is left-justified with spaces.
        QTest::newRow("40 RET seis") << 40 << 14 << Incorporacao << QVariant("000343") << true << "11222333000343"
                                     << true;
        QTest::newRow("40 RET catorze") << 40 << 14 << Incorporacao << QVariant("44555666000100") << true
                                        << "44555666000100" << true;
        QTest::newRow("40 RET outro tamanho") << 40 << 14 << Incorporacao << QVariant("1234567") << true << ""
                                              << false;
        QTest::newRow("40 RET vazio") << 40 << 14 << Incorporacao << nulo << true << "00000000000000" << true;
        QTest::newRow("40 CEI") << 40 << 14 << Incorporacao << QVariant("123456789012") << false
                                << "123456789012  " << true;
        QTest::newRow("40 seis fora do RET") << 40 << 14 << Incorporacao << QVariant("000343") << false
                                             << "000343        " << true;
        QTest::newRow("40 outra coluna") << 40 << 14 << c << QVariant("000343") << true << "000343        " << true;
        QTest::newRow("sem regra") << 99 << 5 << c << QVariant("X") << false << "" << false;
    }
    void formatos()
    {
        QFETCH(int, codigo);
        QFETCH(int, largura);
        QFETCH(QString, coluna);
        QFETCH(QVariant, valor);
        QFETCH(bool, ret);
        QFETCH(bool, ok);
        const TextoRegistro r
            = FormataCampoORX(codigo, largura, coluna, valor, {QStringLiteral("11222333000181"), ret});
        QCOMPARE(r.ok(), ok);
        // QTEST compares texto with the row's "campo" column, so campo is never fetched.
        QTEST(r.texto, "campo");
    }

    void motivos()
    {
        const LinhaRegistro linha{QStringLiteral("11222333000181"), false};
        // A success leaves erro empty and an unknown code names the column and the code. An
        // overflow reports the rounded hundredths, -1234 for -12,34, along with the width.
        QCOMPARE(FormataCampoORX(7, 5, QStringLiteral("No_X"), QStringLiteral("X"), linha).erro, QString());
        QCOMPARE(FormataCampoORX(99, 5, QStringLiteral("No_X"), QStringLiteral("X"), linha).erro,
                 QStringLiteral(" Campo: No_X  Tipo: 99  sem tratamento."));
        QCOMPARE(FormataCampoORX(10, 10, QStringLiteral("Va_X"), valor("-12,34"), linha).erro,
                 QStringLiteral("valor -1234 não cabe em 10 posições"));
    }

    void valor14_data()
    {
        QTest::addColumn<QString>("reais");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        // 0,005 rounds up to 1, and a negative that rounds to zero carries no sign. The sign takes
        // a place, so the negative limit has one digit fewer than the positive one.
        QTest::newRow("negativo") << "-1234,56" << "-0000000123456" << true;
        QTest::newRow("zero") << "0" << "00000000000000" << true;
        QTest::newRow("positivo") << "1234,56" << "00000000123456" << true;
        QTest::newRow("arredonda para cima") << "0,005" << "00000000000001" << true;
        QTest::newRow("negativo que arredonda a zero") << "-0,004" << "00000000000000" << true;
        QTest::newRow("maior") << "999999999999,99" << "99999999999999" << true;
        QTest::newRow("acima do maior") << "1000000000000,00" << "" << false;
        QTest::newRow("menor") << "-99999999999,99" << "-9999999999999" << true;
        QTest::newRow("abaixo do menor") << "-100000000000,00" << "" << false;
    }
    void valor14()
    {
        QFETCH(QString, reais);
        QFETCH(bool, ok);
        const TextoRegistro r = FormataValor14(*Moeda::deTexto(reais));
        QCOMPARE(r.ok(), ok);
        QTEST(r.texto, "texto");
    }

    void semSinal_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("resultado");
        // A leading minus is dropped from digits after trimming, so a stored "-1" reads as 1. A
        // blank becomes "0" and non-numeric text is returned as given.
        QTest::newRow("verdadeiro guardado") << "-1" << "1";
        QTest::newRow("aparado") << " -12 " << "12";
        QTest::newRow("branco") << "  " << "0";
        QTest::newRow("positivo") << "5" << "5";
        QTest::newRow("texto") << "-AB" << "-AB";
    }
    void semSinal()
    {
        QFETCH(QString, texto);
        QTEST(ValorSemSinal(texto), "resultado");
    }
};

QTEST_GUILESS_MAIN(TstCampoRegistro)
#include "tst_camporegistro.moc"
