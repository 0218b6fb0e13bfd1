/*
 * Tests the non-GUI month status logic against EmpresasSituacao. It covers PrazoEntrega deadlines,
 * CalculaMulta fines, the default month from MesPadrao, and the CSV lines from Situacao::Carrega
 * and LinhaCsv at two dates. It also covers Situacao::Verifica, which fills error counts only for
 * the rows asked for.
 */
#include "EmpresasSituacao.h"
#include "PrazoEntrega.h"
#include "SituacaoDeclaracoes.h"

#include <QtTest>

class TstSituacao : public QObject {
    Q_OBJECT

private slots:
    void prazoEMulta_data();
    void prazoEMulta();
    void mesPadrao_data();
    void mesPadrao();
    void situacaoDoMes_data();
    void situacaoDoMes();
    void verificacaoSobDemanda();
};

void TstSituacao::prazoEMulta_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QDate>("entrega");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QDate>("prazo");
    QTest::addColumn<int>("meses");
    QTest::addColumn<QString>("multa");

    // The rows expect a deadline of the 15th two months after the period, so December falls due in
    // February of the next year.
    const QDate agosto(2016, 8, 15);
    // On the deadline itself no month is counted and there is no fine.
    QTest::newRow("no último dia") << "201606" << agosto << "100.000,00" << agosto << 0 << "0,00";
    QTest::newRow("um dia depois: 2%") << "201606" << QDate(2016, 8, 16) << "100.000,00" << agosto << 1
                                       << "2.000,00";
    QTest::newRow("um mês exato") << "201606" << QDate(2016, 9, 15) << "100.000,00" << agosto << 1 << "2.000,00";
    // 16/09 is one day past a full month, so the fraction counts as a second month: 2 × 2% ×
    // 100.000,00 = 4.000,00.
    QTest::newRow("fração do segundo mês") << "201606" << QDate(2016, 9, 16) << "100.000,00" << agosto << 2
                                           << "4.000,00";
    // Thirteen months would be 26%, but the rate is capped at 20%, giving 20.000,00.
    QTest::newRow("no máximo 20%") << "201606" << QDate(2017, 9, 1) << "100.000,00" << agosto << 13
                                   << "20.000,00";
    // 2% of 1.000,00 is 20,00, below the minimum, so 200,00 applies; a zero base pays the minimum
    // too.
    QTest::newRow("multa mínima") << "201606" << QDate(2016, 8, 16) << "1.000,00" << agosto << 1 << "200,00";
    QTest::newRow("sem débitos") << "201606" << QDate(2016, 8, 16) << "0,00" << agosto << 1 << "200,00";
    QTest::newRow("dezembro vence em fevereiro")
        << "201612" << QDate(2017, 2, 16) << "10.000,00" << QDate(2017, 2, 15) << 1 << "200,00";
}

void TstSituacao::prazoEMulta()
{
    QFETCH(QString, mes);
    QFETCH(QDate, entrega);
    QFETCH(QString, base);
    QFETCH(QDate, prazo);
    QFETCH(int, meses);
    QFETCH(QString, multa);

    QCOMPARE(PrazoEntrega(mes), prazo);
    // The base reaches CalculaMulta as cents.
    const MultaAtraso m = CalculaMulta(prazo, entrega, reais(qPrintable(base)).centavos());
    QCOMPARE(m.meses, meses);
    QCOMPARE(m.devida, reais(qPrintable(multa)));
}

void TstSituacao::mesPadrao_data()
{
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QString>("mes");
    // The default month is the latest one whose deadline has not passed. On 16/01/2017 November's
    // deadline (15/01) has passed and December's (15/02) has not, so the answer is 201612.
    QTest::newRow("no dia do prazo") << QDate(2016, 8, 15) << "201606";
    QTest::newRow("depois do prazo") << QDate(2016, 8, 16) << "201607";
    QTest::newRow("virada do ano") << QDate(2017, 1, 16) << "201612";
}

void TstSituacao::mesPadrao()
{
    QFETCH(QDate, hoje);
    QTEST(Situacao::MesPadrao(hoje), "mes");
}

void TstSituacao::situacaoDoMes_data()
{
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QStringList>("linhas");

    // The receipt number is the fixture's; it is put in place of "#".
    QTest::newRow("dentro do prazo")
        << QDate(2016, 8, 1)
        << QStringList{"11222333000181;Indústria São João Ltda;201606;original;;;gravado;#;15/08/2016;33;",
                       "11444777000161;Empresa 000161;201606;retificadora;;;nenhum;nenhum;15/08/2016;14;",
                       "11444777000242;Empresa 000242;201606;nenhuma;;;nenhum;nenhum;15/08/2016;14;",
                       "11444777000323;Empresa 000323;201606;original;;;danificado;nenhum;15/08/2016;14;"};
    QTest::newRow("dois meses de atraso")
        << QDate(2016, 9, 20)
        << QStringList{"11222333000181;Indústria São João Ltda;201606;original;;;gravado;#;15/08/2016;33;",
                       "11444777000161;Empresa 000161;201606;retificadora;;;nenhum;nenhum;15/08/2016;-36;4000,00",
                       "11444777000242;Empresa 000242;201606;nenhuma;;;nenhum;nenhum;15/08/2016;-36;200,00",
                       "11444777000323;Empresa 000323;201606;original;;;danificado;nenhum;15/08/2016;-36;200,00"};
}

void TstSituacao::situacaoDoMes()
{
    QFETCH(QDate, hoje);
    QFETCH(QStringList, linhas);

    EmpresasSituacao f;
    QSqlError erro;
    // erro stays invalid when the query succeeds; the returned rows are in the order of the
    // expected list.
    const QVector<SituacaoDeclaracao> s = Situacao::Carrega(f.banco(), f.gravadas(), QStringLiteral("201606"), hoje, &erro);
    QVERIFY(!erro.isValid());
    QStringList csv;
    for (const SituacaoDeclaracao& l : s)
        csv << Situacao::LinhaCsv(l);
    // Only the first company has a receipt, so only its line carries the number.
    linhas.first().replace('#', NumeroReciboCompleto(f.recibo.numero));
    QCOMPARE(csv, linhas);
    QCOMPARE(s.first().dataRecibo, QDate(2016, 7, 13));
    // The amending company counts as late only once today is past 15/08.
    QVERIFY(Situacao::Atrasada(s.at(1)) == (hoje > QDate(2016, 8, 15)));
    QVERIFY(!Situacao::Pendente(s.first()) && Situacao::Pendente(s.at(1)));
}

void TstSituacao::verificacaoSobDemanda()
{
    EmpresasSituacao f;
    QVector<SituacaoDeclaracao> s =
        Situacao::Carrega(f.banco(), f.gravadas(), QStringLiteral("201606"), QDate(2016, 8, 1));
    ProgressoNulo progresso;
    // Only rows 1 and 2 are verified. Row 0 was not requested and row 2 has no June declaration,
    // so both keep an empty error count.
    QVERIFY(Situacao::Verifica(f.banco(), s, {1, 2}, progresso));
    QVERIFY(!s.at(0).erros);
    QVERIFY(s.at(1).erros && *s.at(1).erros > 0);
    QVERIFY(!s.at(2).erros);
    // Columns 4 and 5, empty in the unverified CSV lines above, now show the error and warning
    // counts.
    QCOMPARE(Situacao::Colunas(s.at(1)).at(4), QString::number(*s.at(1).erros));
    QCOMPARE(Situacao::Colunas(s.at(1)).at(5), QString::number(*s.at(1).avisos));
}

QTEST_GUILESS_MAIN(TstSituacao)
#include "tst_situacao.moc"
