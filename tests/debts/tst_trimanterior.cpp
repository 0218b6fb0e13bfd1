/*
 * Tests debts of the previous quarter: the period derived from the declaration month, the revenue
 * codes offered for them, the checks before recording, recording with its instalment row, deletion
 * of dependents, and the credit and quota arithmetic of their demonstrative. Helpers build such
 * debts with credit totals written into DEBITO columns and add QUOTA rows with a DARF payment.
 * Each test uses its own FixturaDebitos, usually for the declaration 201609, and reads results
 * through the library functions or direct SELECTs.
 */
#include "Demonstrativo.h"
#include "FixturaDebitos.h"
#include "MotorRecusa.h"
#include "TrimAnterior.h"
#include "WTrib.h"

namespace {

// Reads the current WTRIB codes in sorted order; if the query fails, the list comes back empty.
QStringList codigosWTRIB(const QSqlDatabase& banco)
{
    QSqlQuery q(banco);
    q.exec(QStringLiteral("SELECT Co_Receita FROM WTRIB ORDER BY Co_Receita"));
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// A previous-quarter debt of 2016's 2nd quarter with its credit totals.
qint64 debitoTA(FixturaDebitos& f, const char* valor, const char* pago = "0", const char* parcelado = "0",
                const char* compensadoSemDarf = "0")
{
    // Fixed to group 01, code 022001, periodicity "T", type "2" and "02", so only the amounts vary
    // between callers.
    const qint64 id = f.debito(FixturaDebitos::Debito("01", "022001", "T", reais(valor), "2", "02"));
    // Credits are set as column totals, so the debt carries them without any payment rows.
    f.executa("UPDATE DEBITO SET Va_Pagamentos_DARF = ?, VA_Parcelamento_Formalizado = ?, "
              "Va_Compensacao_Sem_Darf = ? WHERE Id_Debito = ?",
              {reais(pago).paraColuna(), reais(parcelado).paraColuna(), reais(compensadoSemDarf).paraColuna(), id});
    return id;
}

// The value executa returns is used by callers as the new quota's Id_Quota.
qint64 quota(FixturaDebitos& f, qint64 idDebito, const char* nu, const char* pago)
{
    return f.executa("INSERT INTO QUOTA (Id_Debito, Nu_Quota, Va_Pagamentos_DARF) VALUES (?, ?, ?)",
                     {idDebito, nu, reais(pago).paraColuna()})
        .toLongLong();
}

} // namespace

class TstTrimAnterior : public QObject {
    Q_OBJECT

private slots:
    // Months 1-3 map to the 4th quarter of the year before, 4-6 to the 1st, 7-9 to the 2nd, 10-12
    // to the 3rd; 202402 gives 2023 and "04".
    void periodoPorMesDaDeclaracao_data()
    {
        QTest::addColumn<QString>("mofg");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("noPa");
        // The header text has no space before the slash, the grid text has spaces on both sides.
        QTest::addColumn<QString>("grade");
        QTest::newRow("fevereiro: 4º do ano anterior")
            << "202402" << "2023" << "04" << "2023/ 4º Trimestre" << "2023 / 4º Trimestre";
        QTest::newRow("agosto") << "202408" << "2024" << "02" << "2024/ 2º Trimestre" << "2024 / 2º Trimestre";
        QTest::newRow("setembro") << "201609" << "2016" << "02" << "2016/ 2º Trimestre" << "2016 / 2º Trimestre";
        QTest::newRow("janeiro") << "202501" << "2024" << "04" << "2024/ 4º Trimestre" << "2024 / 4º Trimestre";
        QTest::newRow("abril") << "202404" << "2024" << "01" << "2024/ 1º Trimestre" << "2024 / 1º Trimestre";
        QTest::newRow("dezembro") << "202412" << "2024" << "03" << "2024/ 3º Trimestre" << "2024 / 3º Trimestre";
    }
    // What the header shows and what a stored debt holds.
    void periodoPorMesDaDeclaracao()
    {
        QFETCH(QString, mofg);
        FixturaDebitos f(mofg);
        QTEST(TrimestreAnteriorDe(mofg).ano, "ano");
        QTEST(NoPATrimAnterior(mofg), "noPa");
        QTEST(PeriodoTrimAnteriorGrade(mofg), "grade");

        QSqlError erro;
        // Records through GravaDebitoTrimAnterior so the stored period columns come from the same
        // derivation as the texts above.
        const qint64 id = GravaDebitoTrimAnterior(f.banco(), f.declaracao, "01", "022001", &erro);
        QVERIFY2(id > 0, qPrintable(erro.text()));
        QSqlQuery q(f.banco());
        q.prepare("SELECT In_Tipo, In_Periodicidade, In_Ano_Apuracao, In_Mes_Apuracao, No_PA, "
                  "COALESCE(In_Dia_Apuracao, ''), In_Trimestre_Apuracao IS NULL FROM DEBITO WHERE Id_Debito = ?");
        q.addBindValue(id);
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("2"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("T"));
        QTEST(q.value(2).toString(), "ano");
        // The quarter number is stored in In_Mes_Apuracao, and In_Trimestre_Apuracao stays NULL.
        QTEST(q.value(3).toString(), "mes");
        QTEST(q.value(4).toString(), "noPa");
        QCOMPARE(q.value(5).toString(), QString());
        QVERIFY(q.value(6).toBool());
    }

    // For group 01 in 201609 the list offers the base codes and 022008 but drops the 10, 02 and 09
    // variations and the listed others.
    void codigosOferecidos()
    {
        FixturaDebitos f("201609");
        QVERIFY(RecriaWTRIBTrimAnterior(f.banco(), "01"));
        const QStringList irpj = codigosWTRIB(f.banco());
        for (const char* c : {"022001", "159901", "208901", "337301", "562501", "022008"})
            QVERIFY2(irpj.contains(c), c);
        for (const char* c : {"022010", "337310", "208902", "208909", "562502", "562509", "897201", "902001"})
            QVERIFY2(!irpj.contains(c), c);
        // Each description begins with the code formatted as "0220-01 - ".
        QCOMPARE(f.valor("SELECT Descricao FROM WTRIB WHERE Co_Receita = '022001'").toString().left(10),
                 QStringLiteral("0220-01 - "));

        QVERIFY(RecriaWTRIBTrimAnterior(f.banco(), "05"));
        const QStringList csll = codigosWTRIB(f.banco());
        QVERIFY(csll.contains("237201"));
        QVERIFY(!csll.contains("237210"));
        // Rebuilding for group 05 replaces group 01's rows instead of adding to them.
        QVERIFY(!csll.contains("022001"));
        // The month debts' list still offers every periodicity.
        QVERIFY(RecriaWTRIB(f.banco(), "01"));
        QVERIFY(codigosWTRIB(f.banco()).contains("022010"));
    }

    void verificacoes_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QStringList>("gravados");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem"); // a code, or the literal text

        // An empty code gets the literal text, not a message code.
        QTest::newRow("sem código") << "01" << QStringList() << "" << "Código da Receita ausente.";
        QTest::newRow("livre") << "01" << QStringList{"159901"} << "022001" << "";
        QTest::newRow("código repetido") << "01" << QStringList{"022001"} << "022001" << "002020";
        // The SCP code 022008 may be recorded twice, unlike 022001 and 237201.
        QTest::newRow("de SCP pode repetir") << "01" << QStringList{"022008"} << "022008" << "";
        QTest::newRow("CSLL repetida") << "05" << QStringList{"237201"} << "237201" << "002020";
        // 237203 is refused next to 237201 with 001990 rather than the duplicate code 002020.
        QTest::newRow("CSLL incompatível") << "05" << QStringList{"237201"} << "237203" << "001990";
        QTest::newRow("de outro grupo") << "05" << QStringList{"022001"} << "237201" << "";
    }
    void verificacoes()
    {
        QFETCH(QString, grupo);
        QFETCH(QStringList, gravados);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        FixturaDebitos f("201609");
        for (const QString& g : gravados)
            QVERIFY(GravaDebitoTrimAnterior(f.banco(), f.declaracao, g.startsWith("2372") ? "05" : "01", g) > 0);
        // A month debt of the same code is no previous-quarter debt.
        f.debito(FixturaDebitos::Debito(grupo, codigo, "T", {}, "1", "06"));

        const auto falha = VerificaTrimAnterior(f.banco(), f.declaracao, grupo, codigo);
        // Concatenating code and literal checks that only the expected one of the two is filled.
        QCOMPARE(falha ? falha->codigo + falha->literal : QString(), mensagem);
        if (falha) {
            QCOMPARE(falha->estilo, Estilo::Critico);
        }
    }

    // Recording a previous-quarter debt also adds one blank instalment row of type '0'.
    void gravaComParcelamentoOuNada()
    {
        FixturaDebitos f("201609");
        const qint64 id = GravaDebitoTrimAnterior(f.banco(), f.declaracao, "01", "022008");
        // The SCP variation 022008 is stored with In_Debito_SCP 1.
        QCOMPARE(f.valor("SELECT In_Debito_SCP FROM DEBITO WHERE Id_Debito = ?", {id}).toInt(), 1);
        QCOMPARE(f.valor("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO WHERE Id_Debito = ? AND Nu_Processo = '' "
                         "AND In_Tipo_processo = '0'",
                         {id})
                     .toInt(),
                 1);

        // With inserts into PARCELAMENTO_FORMALIZADO refused, recording returns 0 and DEBITO still
        // holds only the first debt.
        RecusaNoMotor(f.banco(), "INSERT", "PARCELAMENTO_FORMALIZADO");
        QSqlError erro;
        QCOMPARE(GravaDebitoTrimAnterior(f.banco(), f.declaracao, "01", "022001", &erro), 0);
        QVERIFY(erro.text().contains(TextoRecusa));
        QCOMPARE(f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 1);
    }

    void excluiComDependentes()
    {
        FixturaDebitos f("201609");
        const qint64 id = GravaDebitoTrimAnterior(f.banco(), f.declaracao, "01", "022001");
        const qint64 q = quota(f, id, "1", "100,00");
        f.executa("INSERT INTO QUOTA_PAGAMENTO_COM_DARF (Id_Quota, Va_Pago_Debito) VALUES (?, 1000000)", {q});
        f.executa("INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Va_Pago_Debito) VALUES (?, 1000000)", {id});
        // Deleting the debt alone must leave no instalment, quota, quota-payment or payment row
        // behind.
        f.executa("DELETE FROM DEBITO WHERE Id_Debito = ?", {id});
        for (const char* tabela : {"PARCELAMENTO_FORMALIZADO", "QUOTA", "QUOTA_PAGAMENTO_COM_DARF", "PAGAMENTO_COM_DARF"})
            QCOMPARE(f.valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 0);
    }

    void creditosAntesDasQuotas()
    {
        TotaisDebito t;
        t.debito = reais("5000,00");
        t.pagamentos = reais("1000,00");
        t.parcelamento = reais("500,00");
        t.deducao = reais("100,00");
        // The 500,00 of instalments and 100,00 of deduction do not count, so only the 1000,00 paid
        // remains.
        QCOMPARE(t.creditosTrimAnterior(), reais("1000,00"));
        QCOMPARE(t.saldoEmQuotas(), reais("4000,00"));
        t.suspensao = reais("10,00");
        t.compensacaoComDarf = reais("20,00");
        t.compensacaoSemDarf = reais("30,00");
        // Suspension, compensation with DARF and compensation without DARF do count: 1000 + 10 +
        // 20 + 30 = 1060,00.
        QCOMPARE(t.creditosTrimAnterior(), reais("1060,00"));
        t.pagamentos = reais("6000,00");
        // Payments of 6000,00 above the 5000,00 debt give zero in quotas, not a negative amount.
        QCOMPARE(t.saldoEmQuotas(), Moeda());
    }

    void demonstrativo_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("parcelado");
        QTest::addColumn<QStringList>("quotasPagas");
        QTest::addColumn<Moeda>("soma");
        QTest::addColumn<Moeda>("saldoQuotas");
        QTest::addColumn<Moeda>("somaQuotas");
        QTest::addColumn<Moeda>("saldoDebito");
        QTest::addColumn<Moeda>("saldoAPagar");

        // The 500,00 of instalments is left out of the quota balance of 4000,00 and taken only
        // from the balance to pay: 4000,00 - 500,00 = 3500,00.
        QTest::newRow("parcelamento só no saldo a pagar")
            << "5000,00" << "1000,00" << "500,00" << QStringList() << reais("1000,00") << reais("4000,00") << Moeda()
            << reais("4000,00") << reais("3500,00");
        // A 2000,00 quota payment leaves the quota balance at 6000,00 but cuts the debt balance to
        // 4000,00.
        QTest::newRow("quota paga") << "6000,00" << "0" << "0" << QStringList{"2000,00"} << Moeda() << reais("6000,00")
                                    << reais("2000,00") << reais("4000,00") << reais("4000,00");
        // Quotas of 2000,00 + 1500,00 = 3500,00 exceed the 3000,00 balance; both balances stop at
        // zero.
        QTest::newRow("quotas acima do saldo") << "3000,00" << "0" << "0" << QStringList{"2000,00", "1500,00"}
                                               << Moeda() << reais("3000,00") << reais("3500,00") << Moeda() << Moeda();
        // The sum shows the full 150,00 while every balance stays at zero.
        QTest::newRow("créditos acima do saldo") << "100,00" << "150,00" << "0" << QStringList() << reais("150,00")
                                                 << Moeda() << Moeda() << Moeda() << Moeda();
        // 1000000000000,00 paid reports all values as zero, the sum included.
        QTest::newRow("soma que não cabe") << "1000000000000,00" << "1000000000000,00" << "0" << QStringList()
                                           << Moeda() << Moeda() << Moeda() << Moeda() << Moeda();
    }
    void demonstrativo()
    {
        QFETCH(QString, valor);
        QFETCH(QString, pago);
        QFETCH(QString, parcelado);
        QFETCH(QStringList, quotasPagas);
        FixturaDebitos f("201609");
        // Each qPrintable temporary lives until the end of the full expression, which covers the
        // call.
        const qint64 id = debitoTA(f, qPrintable(valor), qPrintable(pago), qPrintable(parcelado));
        for (int i = 0; i < quotasPagas.size(); ++i)
            quota(f, id, qPrintable(QString::number(i + 1)), qPrintable(quotasPagas[i]));

        const DemonstrativoTrimAnterior d = CalculaDemonstrativoTrimAnterior(f.banco(), id);
        QTEST(d.debito.creditos, "soma");
        QTEST(d.debito.saldo, "saldoQuotas");
        QTEST(d.somaQuotas, "somaQuotas");
        QTEST(d.saldoDebito, "saldoDebito");
        QTEST(d.saldoAPagar, "saldoAPagar");
        // Quotas here have only DARF payments, so their payment total equals the quota sum on
        // every row.
        QCOMPARE(d.pagamentoQuotas, d.somaQuotas);
    }

    void avisosDeCreditoSemValor()
    {
        FixturaDebitos f("201609");
        const qint64 id = debitoTA(f, "6000,00");
        DemonstrativoTrimAnterior d = CalculaDemonstrativoTrimAnterior(f.banco(), id);
        QVERIFY(!d.avisoSemValor && !d.pagamentoSemValor && !d.pagamentoQuotaSemValor);

        // A compensation without DARF only brings the notice.
        f.executa("INSERT INTO COMPENSACAO_SEM_DARF (Id_Debito, Va_Compensado_Debito) VALUES (?, 0)", {id});
        // A zero-value compensation without DARF sets avisoSemValor but neither per-credit flag.
        d = CalculaDemonstrativoTrimAnterior(f.banco(), id);
        QVERIFY(d.avisoSemValor && !d.pagamentoSemValor && !d.compensacaoSemValor);

        f.executa("INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Va_Pago_Debito) VALUES (?, 0)", {id});
        f.executa("INSERT INTO COMPENSACAO_COM_DARF (Id_Debito, Va_Compensado_Debito) VALUES (?, 0)", {id});
        const qint64 q = quota(f, id, "1", "0");
        f.executa("INSERT INTO QUOTA_COMPENSACAO_COM_DARF (Id_Quota, Va_Compensado_Debito) VALUES (?, 0)", {q});
        d = CalculaDemonstrativoTrimAnterior(f.banco(), id);
        // Zero-value payment and compensation with DARF each set their own flag.
        QVERIFY(d.pagamentoSemValor && d.compensacaoSemValor);
        // A quota whose own Va_Pagamentos_DARF column is zero does not set the quota payment flag;
        // a quota compensation row of zero sets the quota compensation flag.
        QVERIFY(!d.pagamentoQuotaSemValor && d.compensacaoQuotaSemValor);
        f.executa("INSERT INTO QUOTA_PAGAMENTO_COM_DARF (Id_Quota, Va_Pago_Debito) VALUES (?, 0)", {q});
        // Only a zero-value QUOTA_PAGAMENTO_COM_DARF row sets the quota payment flag.
        QVERIFY(CalculaDemonstrativoTrimAnterior(f.banco(), id).pagamentoQuotaSemValor);
    }
};

QTEST_MAIN(TstTrimAnterior)
#include "tst_trimanterior.moc"
