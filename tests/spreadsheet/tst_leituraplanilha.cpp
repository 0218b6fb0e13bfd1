/*
 * Table-driven checks of LePlanilha, which turns raw file bytes into a Planilha. A Planilha holds
 * the detected layout, the field separator, the decimal mark, whether the bytes were read as
 * CP1252, the kept lines with their numbers, and the errors with line and column. Each data row
 * describes one file. leArquivo compares these results, then reads one named field of the first
 * kept line through Planilha::campo. It also parses the layout's last value column through
 * Planilha::valor and checks where the first error is and that it carries a text.
 */
#include "Cp1252.h"
#include "LeituraPlanilha.h"

#include <QtTest>

// The file's layout, separator, decimal mark and encoding found from its
// bytes, and the lines numbered as a spreadsheet program shows them.
class TstLeituraPlanilha : public QObject {
    Q_OBJECT

    static QByteArray latin(const char* utf8) { return *Cp1252::Codifica(QString::fromUtf8(utf8)); }

private slots:
    void leArquivo_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<bool>("cp1252");
        QTest::addColumn<QList<int>>("numeros");
        QTest::addColumn<QString>("coluna");    // a field of the first line
        QTest::addColumn<QString>("campo");
        QTest::addColumn<qint64>("valor");      // the first line's amount (valor, valor_pago) in ten-thousandths; -1 unchecked
        QTest::addColumn<QString>("erro");      // "line:column" of the first error, empty when none

        // Layouts are stored as plain ints, so the data table needs no extra metatype for the
        // enum.
        const int deb = int(LayoutPlanilha::Debitos);
        const int pag = int(LayoutPlanilha::Pagamentos);
        // Header names with capitals and accents, read as CP1252, still match the layout; 1.234,56
        // becomes 1234.56 × 10000 = 12345600.
        QTest::newRow("1252, ponto e vírgula, vírgula decimal, nomes com acento")
            << latin("CNPJ;Mês;Código;Período;Estabelecimento;Incorporação;Valor\r\n"
                     "11222333000181;201606;2172-01;Junho / 2016;;;1.234,56\r\n")
            << deb << ";" << "," << true << QList<int>{2} << "periodo" << "Junho / 2016" << qint64(12345600) << "";
        // The value is quoted because it contains the comma separator; the reordered columns are
        // matched by name, giving the Pagamentos layout and 1,234.50 → 12345000.
        QTest::newRow("UTF-8 com BOM, vírgula, ponto decimal, colunas em outra ordem e campo entre aspas")
            << QByteArray("\xEF\xBB\xBFvalor_pago,principal,multa,juros,cnpj,mes,codigo_debito,periodo_debito,"
                          "estabelecimento,periodo_apuracao,cnpj_darf,codigo_darf,vencimento,referencia\n"
                          "\"1,234.50\",1234.5,0.00,0,11222333000181,201606,2172-01,\"Junho / 2016\",,30/06/2016,"
                          "11222333000181,2172,25/07/2016,\n")
            << pag << "," << "." << false << QList<int>{2} << "valor_pago" << "1,234.50" << qint64(12345000) << "";
        // Valid UTF-8 without a BOM is read as UTF-8, so cp1252 is false; 10,5 → 105000.
        QTest::newRow("UTF-8 sem BOM, acentos no cabeçalho")
            << QByteArray("cnpj;mes;código;período;estabelecimento;incorporação;valor\n"
                          "11222333000181;201606;217201;Junho / 2016;;;10,5\n")
            << deb << ";" << "," << false << QList<int>{2} << "codigo" << "217201" << qint64(105000) << "";
        // The separator and the decimal mark can both be commas, because quoting keeps the value's
        // comma inside one field.
        QTest::newRow("vírgula com valor decimal entre aspas")
            << QByteArray("cnpj,mes,codigo,periodo,estabelecimento,incorporacao,valor\n"
                          "11222333000181,201606,2172-01,Junho / 2016,,,\"1.000,00\"\n")
            << deb << "," << "," << false << QList<int>{2} << "valor" << "1.000,00" << qint64(10000000) << "";
        // With only whole numbers there is no decimal mark, so it comes back null and is compared
        // as an empty string; 100 → 1000000.
        QTest::newRow("só inteiros: sem separador decimal")
            << QByteArray("cnpj;mes;codigo;periodo;estabelecimento;incorporacao;valor\n"
                          "11222333000181;201606;217201;6;;;100\n")
            << deb << ";" << "" << false << QList<int>{2} << "valor" << "100" << qint64(1000000) << "";
        QTest::newRow("aspas dobradas, quebra de linha no campo e linhas em branco contam")
            << QByteArray("cnpj;mes;codigo;periodo;estabelecimento;incorporacao;valor\r\n"
                          "11222333000181;201606;217201;\"dito \"\"Junho\"\"\r\nde 2016\";;;1,00\r\n"
                          "\r\n;;;;;;\r\n"
                          "11222333000181;201606;217201;Junho / 2016;;;2,00\r\n")
            << deb << ";" << "," << false << QList<int>{2, 5} << "periodo" << "dito \"Junho\"\r\nde 2016"
            << qint64(10000) << "";
        QTest::newRow("1.234 sozinho é ambíguo")
            << QByteArray("cnpj;mes;codigo;periodo;estabelecimento;incorporacao;valor\n"
                          "11222333000181;201606;217201;6;;;1.234\n")
            << deb << ";" << "" << false << QList<int>{2} << "valor" << "1.234" << qint64(-1) << "2:valor";
        // The other value's decimal comma makes the point a thousands mark, so 1.234 → 12340000;
        // the field is still found as "valor" under the header "Valor".
        QTest::newRow("1.234 com outro valor de vírgula decimal é milhar")
            << QByteArray("cnpj;mes;codigo;periodo;estabelecimento;incorporacao;Valor\n"
                          "11222333000181;201606;217201;6;;;1.234\n"
                          "11222333000181;201606;217201;6;;;7,5\n")
            << deb << ";" << "," << false << QList<int>{2, 3} << "valor" << "1.234" << qint64(12340000) << "";
        // Mixing both marks gives an error on the second data line, and the column is reported
        // with the header's own spelling "Valor".
        QTest::newRow("vírgula e ponto decimais no mesmo arquivo")
            << QByteArray("cnpj;mes;codigo;periodo;estabelecimento;incorporacao;Valor\n"
                          "11222333000181;201606;217201;6;;;10,50\n"
                          "11222333000181;201606;217201;6;;;10.50\n")
            << deb << ";" << "," << false << QList<int>{2, 3} << "valor" << "10,50" << qint64(-1) << "3:Valor";
        QTest::newRow("cabeçalho desconhecido")
            << QByteArray("cnpj;mes;codigo;periodo;valor\n11222333000181;201606;217201;6;1,00\n") << 0 << "" << ""
            << false << QList<int>{} << "" << "" << qint64(-1) << "1:";
        // Quoted header names are matched after unquoting; 1.50 with a point decimal → 15000.
        QTest::newRow("cabeçalho com todos os nomes entre aspas")
            << QByteArray("\"cnpj\",\"mes\",\"codigo\",\"periodo\",\"estabelecimento\",\"incorporacao\",\"valor\"\n"
                          "\"11222333000181\",\"201606\",\"217201\",\"6\",\"\",\"\",\"1.50\"\n")
            << deb << "," << "." << false << QList<int>{2} << "codigo" << "217201" << qint64(15000) << "";
    }

    void leArquivo()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, layout);
        QFETCH(QString, separador);
        QFETCH(QString, decimal);
        QFETCH(bool, cp1252);
        QFETCH(QList<int>, numeros);
        QFETCH(QString, coluna);
        QFETCH(QString, campo);
        QFETCH(qint64, valor);
        QFETCH(QString, erro);

        const Planilha p = LePlanilha(bytes);
        QCOMPARE(int(p.layout), layout);
        // separador and decimal are characters, and a null character stands for none found, so it
        // maps to an empty string for the comparison.
        QCOMPARE(p.separador.isNull() ? QString() : QString(p.separador), separador);
        QCOMPARE(p.decimal.isNull() ? QString() : QString(p.decimal), decimal);
        QCOMPARE(p.cp1252, cp1252);
        QList<int> lidas;
        for (const LinhaPlanilha& l : p.linhas)
            lidas << l.numero;
        QCOMPARE(lidas, numeros);
        // Rows with no kept lines, such as the unknown header, skip the field check.
        if (!p.linhas.isEmpty())
            QCOMPARE(p.campo(p.linhas.first(), coluna), campo);
        // Planilha::valor's result is dereferenced, so rows whose amount cannot be read pass -1 to
        // skip this check.
        if (valor >= 0)
            QCOMPARE(p.valor(p.campo(p.linhas.first(), ColunasValor(p.layout).last()))->decimosMilesimos(), valor);
        if (erro.isEmpty()) {
            QVERIFY(p.erros.isEmpty());
        } else {
            QVERIFY(!p.erros.isEmpty());
            // The first error is compared as "line:column", e.g. "2:valor".
            QCOMPARE(QString::number(p.erros.first().linha) + ':' + p.erros.first().coluna, erro);
            QVERIFY(!p.erros.first().aviso.literal.isEmpty());
        }
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstLeituraPlanilha)
#include "tst_leituraplanilha.moc"
