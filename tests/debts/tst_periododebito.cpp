/*
 * Data-driven Qt tests for the debt-period helpers. Each *_data slot builds a table of named
 * columns that the matching slot reads with QFETCH and checks with QTEST, so a column name must
 * match the string given to QTEST exactly. The cases cover four areas: how a chosen periodicity,
 * year and period become the stored month, day, quarter and period text; which fields the entry
 * form asks for; the quarter and month labels; and the reversal of a period text. Most slots build
 * a fresh FixturaDebitos for each row and pass its database and declaration to the function under
 * test.
 */
#include "FixturaDebitos.h"
#include "PeriodoDebito.h"

using namespace PeriodoDebito;

class TstPeriodoDebito : public QObject {
    Q_OBJECT

private slots:
    // The first four columns are inputs: periodicity letter, year, chosen-period text and typed
    // day. The rest are expected results. Day-based rows (D, S, X, Q) keep the typed day and take
    // month 06 from the declaration, and the other rows store day 00. Bimonthly, four-monthly and
    // semiannual rows take the month from the ordinal of the chosen text, so "3º Bimestre" gives
    // 03.
    void apuracaoENoPA_data()
    {
        QTest::addColumn<QString>("periodicidade");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("escolhido");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("diaGravado");
        QTest::addColumn<QString>("trimestre");
        QTest::addColumn<QString>("noPA");
        // Declaration of June 2016.
        QTest::newRow("dia") << "D" << "2016" << "" << "05" << "06" << "05" << "" << "5º Dia / Junho / 2016";
        QTest::newRow("semana") << "S" << "2016" << "" << "02" << "06" << "02" << "" << "2ª Semana / Junho / 2016";
        QTest::newRow("decêndio") << "X" << "2016" << "" << "03" << "06" << "03" << "" << "3º Decêndio / Junho / 2016";
        QTest::newRow("quinzena") << "Q" << "2016" << "" << "01" << "06" << "01" << "" << "1ª Quinzena / Junho / 2016";
        QTest::newRow("mês") << "M" << "2016" << "" << "" << "06" << "00" << "" << "Junho / 2016";
        QTest::newRow("bimestre") << "B" << "2016" << "3º Bimestre" << "" << "03" << "00" << "" << "3º Bimestre / 2016";
        QTest::newRow("quadrimestre") << "U" << "2016" << "2º Quadrimestre" << "" << "02" << "00" << ""
                                      << "2º Quadrimestre / 2016";
        QTest::newRow("semestre") << "E" << "2016" << "1º Semestre" << "" << "01" << "00" << "" << "1º Semestre / 2016";
        // With no chosen quarter, month and quarter both come out 02, the quarter of the June
        // declaration.
        QTest::newRow("trimestre do mês") << "T" << "2016" << "" << "" << "02" << "00" << "02" << "2º Trimestre / 2016";
        // A chosen quarter sets month 04 and the 2013 text, while the quarter column keeps 02 from
        // the declaration, so the two fields are derived separately.
        QTest::newRow("trimestre escolhido") << "T" << "2013" << "4º Trimestre" << "" << "04" << "00" << "02"
                                             << "4º Trimestre / 2013";
        // Annual rows store month and day as 00, and the text is the year alone.
        QTest::newRow("ano") << "A" << "2015" << "" << "" << "00" << "00" << "" << "2015";
    }
    void apuracaoENoPA()
    {
        QFETCH(QString, periodicidade);
        QFETCH(QString, ano);
        QFETCH(QString, escolhido);
        QFETCH(QString, dia);
        FixturaDebitos f;
        // The default fixture supplies the June 2016 declaration these rows are written against,
        // and the year passed in is expected back unchanged in a.ano.
        const Apuracao a = ApuracaoDebito(f.banco(), f.declaracao, periodicidade, ano, escolhido, dia);
        QTEST(a.mes, "mes");
        QTEST(a.dia, "diaGravado");
        QTEST(a.trimestre, "trimestre");
        QTEST(a.noPA, "noPA");
        QCOMPARE(a.ano, ano);
    }

    // mofg is the declaration's year and month, situacao is 0 or 1 for a normal or
    // special-situation declaration, and primeiroDia is its first day. grupo, codigo and
    // periodicidade describe the debt. Expected lists are joined with commas so each one compares
    // as a single string.
    void camposPedidos_data()
    {
        QTest::addColumn<QString>("mofg");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("primeiroDia");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("periodicidade");
        QTest::addColumn<bool>("listaAno");
        QTest::addColumn<QString>("anos");
        QTest::addColumn<QString>("periodos");
        QTest::addColumn<QString>("nomeMes");
        QTest::addColumn<QString>("dias");
        // In the annual rows, a normal June 2016 declaration offers only the previous year with no
        // list. The special-situation rows show a list in February and only the declaration's year
        // in May.
        QTest::newRow("anual IRRF: ano anterior") << "201606" << "0" << "01" << "02" << "356201" << "A" << false
                                                  << "2015" << "" << "" << "";
        QTest::newRow("anual IRPJ normal: ano anterior") << "201606" << "0" << "01" << "01" << "243001" << "A"
                                                         << false << "2015" << "" << "" << "";
        QTest::newRow("anual IRPJ, situação especial em fevereiro: lista")
            << "201602" << "1" << "01" << "01" << "243001" << "A" << true << "2016,2015" << "" << "" << "";
        QTest::newRow("anual IRPJ, situação especial em maio: ano da declaração")
            << "201605" << "1" << "01" << "01" << "243001" << "A" << false << "2016" << "" << "" << "";
        // Code 245610 lists every year from 2006 to the declaration's 2016, eleven entries.
        // Quarterly code 022010 adds the four quarters, to be picked after the year.
        QTest::newRow("anual variação 10: de 2006") << "201606" << "0" << "01" << "01" << "245610" << "A" << true
                                                    << "2006,2007,2008,2009,2010,2011,2012,2013,2014,2015,2016" << ""
                                                    << "" << "";
        QTest::newRow("trimestral: período derivado ao gravar")
            << "201606" << "0" << "01" << "01" << "022001" << "T" << false << "2016" << "" << "" << "";
        QTest::newRow("trimestral variação 10: os quatro trimestres, a escolher depois do ano")
            << "201606" << "0" << "01" << "01" << "022010" << "T" << true
            << "2006,2007,2008,2009,2010,2011,2012,2013,2014,2015,2016"
            << "1º Trimestre,2º Trimestre,3º Trimestre,4º Trimestre" << "" << "";
        QTest::newRow("bimestral") << "201606" << "0" << "01" << "04" << "999901" << "B" << false << "2016"
                                   << "1º Bimestre,2º Bimestre,3º Bimestre,4º Bimestre,5º Bimestre,6º Bimestre" << ""
                                   << "";
        QTest::newRow("semestral") << "201606" << "0" << "01" << "04" << "999901" << "E" << false << "2016"
                                   << "1º Semestre,2º Semestre" << "" << "";
        QTest::newRow("mensal") << "201606" << "0" << "01" << "07" << "217201" << "M" << false << "2016" << ""
                                << "Junho" << "";
        // June 2016 normally offers weeks 01 to 05. A special-situation declaration ending on the
        // 30th offers the sixth as well.
        QTest::newRow("semanal: até a 5ª") << "201606" << "0" << "01" << "02" << "091601" << "S" << false << "2016"
                                           << "" << "Junho" << "01,02,03,04,05";
        QTest::newRow("semanal, situação especial no dia 30: todas")
            << "201606" << "1" << "01" << "02" << "091601" << "S" << false << "2016" << "" << "Junho"
            << "01,02,03,04,05,06";
        // The declaration's first day trims the list. From the 15th only the 2nd and 3rd ten-day
        // periods remain, from the 16th only the 2nd fortnight, and from the 28th days 28 to 30.
        // In leap-year February 2016 the days run to 29.
        QTest::newRow("decendial desde o 15") << "201606" << "0" << "15" << "02" << "042201" << "X" << false << "2016"
                                              << "" << "Junho" << "02,03";
        QTest::newRow("quinzenal desde o 16") << "201606" << "0" << "16" << "02" << "938501" << "Q" << false
                                              << "2016" << "" << "Junho" << "02";
        QTest::newRow("diário desde o 28") << "201606" << "0" << "28" << "02" << "805301" << "D" << false << "2016"
                                           << "" << "Junho" << "28,29,30";
        QTest::newRow("diário em fevereiro bissexto") << "201602" << "0" << "27" << "02" << "805301" << "D" << false
                                                      << "2016" << "" << "Fevereiro" << "27,28,29";
    }
    void camposPedidos()
    {
        QFETCH(QString, mofg);
        QFETCH(QString, situacao);
        QFETCH(QString, primeiroDia);
        QFETCH(QString, grupo);
        QFETCH(QString, codigo);
        QFETCH(QString, periodicidade);
        // The special-situation declarations end on the 30th.
        FixturaDebitos f(mofg, situacao, primeiroDia, situacao == "0" ? QString() : "30" + mofg.mid(4));
        const CamposPeriodo c = CamposPedidos(f.banco(), f.declaracao, grupo, codigo, periodicidade);
        QTEST(c.listaAno, "listaAno");
        QTEST(c.anos.join(','), "anos");
        QTEST(c.periodos.join(','), "periodos");
        QTEST(c.nomeMes, "nomeMes");
        QTEST(c.dias.join(','), "dias");
    }

    void trimestresAteOTrimestreDaDeclaracao()
    {
        // With an August 2016 declaration, its own year lists quarters up to the third, the one
        // holding August. A past year lists all four, and an empty year lists none.
        FixturaDebitos f(QStringLiteral("201608"));
        QCOMPARE(TrimestresDoAno(f.banco(), f.declaracao, "2016"),
                 QStringList({"1º Trimestre", "2º Trimestre", "3º Trimestre"}));
        QCOMPARE(TrimestresDoAno(f.banco(), f.declaracao, "2015").size(), 4);
        QVERIFY(TrimestresDoAno(f.banco(), f.declaracao, "").isEmpty());
        // Group 05 with code 237210 is expected to set the quarter-list flag.
        QVERIFY(CamposPedidos(f.banco(), f.declaracao, "05", "237210", "T").listaTrimestre);
    }

    void textoMesDoDebitoGravado_data()
    {
        QTest::addColumn<QString>("periodicidade");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("texto");
        QTest::newRow("mensal") << "M" << "06" << "Junho";
        QTest::newRow("diário") << "D" << "06" << "Junho";
        QTest::newRow("quinzenal") << "Q" << "06" << "Junho";
        // The quarterly label is expected with a trailing space, and the bimonthly and annual rows
        // expect no text at all.
        QTest::newRow("trimestral") << "T" << "02" << "2º Trimestre ";
        QTest::newRow("bimestral") << "B" << "03" << "";
        QTest::newRow("anual") << "A" << "00" << "";
    }
    void textoMesDoDebitoGravado()
    {
        QFETCH(QString, periodicidade);
        QFETCH(QString, mes);
        FixturaDebitos f;
        QTEST(TextoMes(f.banco(), periodicidade, mes), "texto");
    }

    // Each row names the weekday of the month's first day. The rows expect a fifth week (sem
    // false) only for 31 days starting on Thursday or Friday, or 29 days starting on Saturday. A
    // 30-day month starting on Thursday, the Wednesday and Sunday starts, and 28-day Februaries
    // have none.
    void semQuintaSemana_data()
    {
        QTest::addColumn<int>("ano");
        QTest::addColumn<int>("mes");
        QTest::addColumn<bool>("sem");
        QTest::newRow("quinta-feira, 31 dias") << 2015 << 1 << false;
        QTest::newRow("quinta-feira, 30 dias") << 2016 << 9 << true;
        QTest::newRow("quarta-feira") << 2015 << 4 << true;
        QTest::newRow("domingo") << 2015 << 2 << true;
        QTest::newRow("sexta-feira em fevereiro") << 2019 << 2 << true;
        QTest::newRow("sexta-feira em março") << 2019 << 3 << false;
        QTest::newRow("sábado, 28 dias") << 2014 << 2 << true;
        QTest::newRow("sábado, 29 dias") << 2020 << 2 << false;
    }
    void semQuintaSemana()
    {
        QFETCH(int, ano);
        QFETCH(int, mes);
        QTEST(SemQuintaSemana(ano, mes), "sem");
    }

    void invertePA_data()
    {
        QTest::addColumn<QString>("noPA");
        QTest::addColumn<QString>("invertido");
        // The month name becomes its two-digit number, placed before the first part, so "2ª Semana
        // / Dezembro / 2019" gives "122ª Semana".
        QTest::newRow("dia") << "5º Dia / Janeiro / 2019" << "015º Dia";
        QTest::newRow("semana de dezembro") << "2ª Semana / Dezembro / 2019" << "122ª Semana";
        QTest::newRow("decêndio") << "3º Decêndio / Junho / 2016" << "063º Decêndio";
        // Texts with only a month, or with a period and a year, keep just their first part; a bare
        // year or an empty text comes back unchanged.
        QTest::newRow("mês: nenhum mês tem o nome do ano") << "Janeiro / 2019" << "Janeiro";
        QTest::newRow("trimestre") << "2º Trimestre / 2019" << "2º Trimestre";
        QTest::newRow("ano") << "2019" << "2019";
        QTest::newRow("vazio") << "" << "";
    }
    void invertePA()
    {
        QFETCH(QString, noPA);
        FixturaDebitos f;
        QTEST(InvertePA(f.banco(), noPA), "invertido");
    }
};

QTEST_GUILESS_MAIN(TstPeriodoDebito)
#include "tst_periododebito.moc"
