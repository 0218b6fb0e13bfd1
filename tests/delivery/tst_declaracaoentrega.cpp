/*
 * Tests the names of a delivery file and two declaration totals, all derived from a declaration
 * record and its debts. NomeArquivoEntrega builds the .dec name, the .rec receipt name and the
 * folder name from CNPJ, month, amendment flag, special situation and event date, reading from the
 * fixture's database. Refused input must leave all three names empty. For the totals, Soma fills a
 * DebitosMes one debt at a time, and TotalDebitoTipo1 and IndDebitoMesAcima10000 turn it into
 * record text.
 */
#include "FixturaDebitos.h"
#include "NomeArquivoEntrega.h"
#include "TotaisDeclaracao.h"

// Registered so that lists of DebitoTeste can be data columns.
Q_DECLARE_METATYPE(DebitoTeste)

namespace {

// Only the five fields that the names and totals read are set.
RegistroDeclaracao declaracao(const QString& cnpj, const QString& mofg, bool retificadora, const QString& situacao,
                              const QString& evento)
{
    RegistroDeclaracao d;
    d.CNPJ = cnpj;
    d.Mofg = mofg;
    d.Retificadora = retificadora;
    d.SituacaoEspecial = situacao;
    d.DataEvento = evento;
    return d;
}

// Every test debt is group 07, revenue 217201, monthly. Amounts use a decimal comma, and month,
// type and year default to June 2016, type 1.
DebitoTeste debito(const char* valor, const QString& mes = QStringLiteral("06"), const QString& tipo = QStringLiteral("1"),
                   const QString& ano = QStringLiteral("2016"))
{
    DebitoTeste d(QStringLiteral("07"), QStringLiteral("217201"), QStringLiteral("M"), reais(valor), tipo, mes);
    d.ano = ano;
    return d;
}

// The debts as the writer adds them while it walks them.
DebitosMes Soma(const QList<DebitoTeste>& debitos, const RegistroDeclaracao& d)
{
    // Only type, month and year are copied into each record. soma therefore can tell these debts
    // apart only by those fields, its value and the declaration d.
    DebitosMes soma;
    for (const DebitoTeste& t : debitos) {
        RegistroDebito r;
        r.Tipo = t.tipo;
        r.MesApuracao = t.mes;
        r.AnoApuracao = t.ano;
        soma.soma(r, t.valor, d);
    }
    return soma;
}

} // namespace

class TstDeclaracaoEntrega : public QObject {
    Q_OBJECT

private slots:
    void nomes_data()
    {
        QTest::addColumn<RegistroDeclaracao>("decl");
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("pasta");
        const QString cnpj = QStringLiteral("11222333000181");
        // Original and amendment give ORIGI or RETIF. A special situation adds its tag to both
        // names and adds the event date to the folder only. Situation 0 adds neither.
        QTest::newRow("original") << declaracao(cnpj, "201606", false, "0", "00000000")
                                  << "11222333000181-TAVOM36-201606-ORIGI.dec" << "11222333000181-TAVOM36-201606-ORIGI";
        // A blank event date is accepted with situation 0.
        QTest::newRow("retificadora sem data") << declaracao(cnpj, "201606", true, "0", " ")
                                               << "11222333000181-TAVOM36-201606-RETIF.dec"
                                               << "11222333000181-TAVOM36-201606-RETIF";
        QTest::newRow("extinção") << declaracao(cnpj, "201606", false, "1", "20160615")
                                  << "11222333000181-TAVOM36-201606-ORIGI-EXTINCAO.dec"
                                  << "11222333000181-TAVOM36-201606-ORIGI-EXTINCAO-20160615";
        QTest::newRow("cisão parcial") << declaracao(cnpj, "201606", true, "6", "20160601")
                                       << "11222333000181-TAVOM36-201606-RETIF-CISAOPARCIAL.dec"
                                       << "11222333000181-TAVOM36-201606-RETIF-CISAOPARCIAL-20160601";
    }
    void nomes()
    {
        // Each row builds its own fixture, because the name lookup needs its database.
        FixturaDebitos f;
        QFETCH(RegistroDeclaracao, decl);
        const NomesEntrega n = NomeArquivoEntrega(f.banco(), decl);
        QVERIFY2(n.ok(), qPrintable(n.erro));
        QTEST(n.arquivo, "arquivo");
        QTEST(n.pasta, "pasta");
        // The receipt name is the file name with its last three characters, "dec", replaced by
        // "rec".
        QCOMPARE(n.recibo, n.arquivo.chopped(3) + QStringLiteral("rec"));
    }

    // Only digits and known tags reach a path.
    void nomesRecusados_data()
    {
        // Each row breaks one rule: path characters or 13 digits in the CNPJ, a dash in the month,
        // an unknown or empty situation, or a slash in the event date.
        QTest::addColumn<RegistroDeclaracao>("decl");
        const QString cnpj = QStringLiteral("11222333000181");
        QTest::newRow("CNPJ com barras") << declaracao("11222333/../..", "201606", false, "0", "00000000");
        QTest::newRow("CNPJ curto") << declaracao("1122233300018", "201606", false, "0", "00000000");
        QTest::newRow("mês com traço") << declaracao(cnpj, "2016-6", false, "0", "00000000");
        QTest::newRow("situação desconhecida") << declaracao(cnpj, "201606", false, "7", "20160615");
        QTest::newRow("situação em branco") << declaracao(cnpj, "201606", false, "", "00000000");
        QTest::newRow("data com barra") << declaracao(cnpj, "201606", false, "1", "2016/615");
    }
    void nomesRecusados()
    {
        FixturaDebitos f;
        QFETCH(RegistroDeclaracao, decl);
        const NomesEntrega n = NomeArquivoEntrega(f.banco(), decl);
        QVERIFY(!n.ok());
        // A refusal yields no name at all, not even a partial one.
        QVERIFY(n.arquivo.isEmpty() && n.recibo.isEmpty() && n.pasta.isEmpty());
    }

    void totalDebitoTipo1_data()
    {
        QTest::addColumn<QList<DebitoTeste>>("debitos");
        QTest::addColumn<QString>("total");
        // Totals take 14 places in cents, so 3000,00 is 00000000300000 and no debts give all
        // zeros.
        QTest::newRow("sem débitos") << QList<DebitoTeste>{} << "00000000000000";
        // The two type-1 debts add up to 3000,00 although one is from May. The type-2 debt of
        // 999,00 is left out.
        QTest::newRow("só os do mês") << QList<DebitoTeste>{debito("1000,00"), debito("2000,00", "05"),
                                                              debito("999,00", "06", "2")}
                                      << "00000000300000";
        // A negative total keeps 14 places with the sign first: -500,00 becomes "-" followed by
        // 50000 in 13 places.
        QTest::newRow("soma negativa") << QList<DebitoTeste>{debito("-500,00")} << "-0000000050000";
    }
    void totalDebitoTipo1()
    {
        QFETCH(QList<DebitoTeste>, debitos);
        // The totals are taken against a June 2016 declaration with no special situation.
        const TextoRegistro r = TotalDebitoTipo1(Soma(debitos, declaracao("11222333000181", "201606", false, "0", "")));
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QTEST(r.texto, "total");
    }

    void debitoMesAcima10000_data()
    {
        QTest::addColumn<QList<DebitoTeste>>("debitos");
        QTest::addColumn<QString>("indicador");
        QTest::newRow("sem débitos") << QList<DebitoTeste>{} << "0";
        // The limit is exclusive: exactly 10.000,00 gives 0, and one cent more gives 1.
        QTest::newRow("exatamente 10.000,00") << QList<DebitoTeste>{debito("6000,00"), debito("4000,00")} << "0";
        QTest::newRow("um centavo acima") << QList<DebitoTeste>{debito("6000,00"), debito("4000,01")} << "1";
        // Unlike the total, the indicator counts only type-1 debts of the declaration's month and
        // year. 20.000,00 in May, in 2015 or of type 2 leaves it at 0.
        QTest::newRow("outro mês") << QList<DebitoTeste>{debito("20000,00", "05"), debito("100,00")} << "0";
        QTest::newRow("outro ano") << QList<DebitoTeste>{debito("20000,00", "06", "1", "2015")} << "0";
        QTest::newRow("trimestre anterior") << QList<DebitoTeste>{debito("20000,00", "06", "2")} << "0";
    }
    void debitoMesAcima10000()
    {
        QFETCH(QList<DebitoTeste>, debitos);
        const TextoRegistro r
            = IndDebitoMesAcima10000(Soma(debitos, declaracao("11222333000181", "201606", false, "0", "")));
        QVERIFY2(r.ok(), qPrintable(r.erro));
        QTEST(r.texto, "indicador");
    }
};

QTEST_GUILESS_MAIN(TstDeclaracaoEntrega)
#include "tst_declaracaoentrega.moc"
