/*
 * Tests the arithmetic of a debt's totals, the per-group summary of a declaration month, the
 * per-debt demonstrative, and the options and explanation a debt's code selects. Two helpers feed
 * the tests: totais builds in-memory totals from comma-decimal text, and creditos writes credit
 * totals straight into a DEBITO row's columns without adding payment rows. Each database test
 * builds a fresh FixturaDebitos, records debts, runs one of the Calcula*, Grava* or Apaga*
 * functions, and compares the result or the stored rows.
 */
#include "Demonstrativo.h"
#include "FixturaDebitos.h"
#include "Resumo.h"
#include "SaldoDebito.h"
#include "ValorDebito.h"

// Registers TotaisDebito with Qt's metatype system, which addColumn<TotaisDebito> in
// saldoAPagar_data requires.
Q_DECLARE_METATYPE(TotaisDebito)

namespace {

// The suspended amount defaults to "0", so most rows give only the debt and what was paid.
TotaisDebito totais(const char* debito, const char* pago, const char* suspenso = "0")
{
    TotaisDebito t;
    t.debito = reais(debito);
    t.pagamentos = reais(pago);
    t.suspensao = reais(suspenso);
    return t;
}

// Only the two total columns change, so the debt gains credits without any PAGAMENTO_COM_DARF rows
// behind them.
void creditos(FixturaDebitos& f, qint64 id, const char* pago, const char* deduzido = "0")
{
    f.executa("UPDATE DEBITO SET Va_Pagamentos_DARF = ?, VA_Deducao_com_darf = ? WHERE Id_Debito = ?",
              {reais(pago).paraColuna(), reais(deduzido).paraColuna(), id});
}

} // namespace

class TstSaldoResumo : public QObject {
    Q_OBJECT

private slots:
    void saldoAPagar_data()
    {
        QTest::addColumn<TotaisDebito>("t");
        QTest::addColumn<Moeda>("saldo");
        QTest::addColumn<bool>("excedido");
        // 100,00 less 40,00 paid leaves 60,00 to pay.
        QTest::newRow("parte paga") << totais("100,00", "40,00") << reais("60,00") << false;
        // Payments and suspension both reduce the balance: 40,00 + 60,00 covers the whole 100,00.
        QTest::newRow("todos os créditos contam") << totais("100,00", "40,00", "60,00") << Moeda() << false;
        // Overpaying by 0,50 gives a zero balance, never a negative one, and is not flagged.
        QTest::newRow("até um real a mais") << totais("100,00", "100,50") << Moeda() << false;
        // An excess of exactly 1,00 is still not flagged, so the limit is inclusive.
        QTest::newRow("um real exato a mais") << totais("100,00", "101,00") << Moeda() << false;
        // 101,50 paid exceeds the debt by 1,50, past the 1,00 tolerance, so excedido becomes true.
        QTest::newRow("mais de um real a mais") << totais("100,00", "101,50") << Moeda() << true;
    }
    void saldoAPagar()
    {
        QFETCH(TotaisDebito, t);
        QTEST(t.saldoAPagar(), "saldo");
        QTEST(t.excedido(), "excedido");
    }

    // Summary for debts of type "1": the type "2" debt of 999,00 recorded last must stay out of
    // every total.
    void resumoDoMes()
    {
        FixturaDebitos f;
        // The group 07 line receives this debt: 100,00 with 30,00 credited leaves 70,00.
        const qint64 cofins = f.debito(FixturaDebitos::Debito("07", "217201", "M", reais("100,00")));
        creditos(f, cofins, "30,00");
        FixturaDebitos::Debito emQuotas("01", "208901", "T", reais("200,00"), "1", "02");
        // A debt flagged for quotas moves its 200,00 - 50,00 = 150,00 into saldoQuotas and leaves
        // its plain saldo at zero.
        emQuotas.saldoQuotas = true;
        creditos(f, f.debito(emQuotas), "50,00");
        // IRRF paid 12,00 against 10,00 is overpaid; its line shows no balance and gets marked.
        const qint64 irrf = f.debito(FixturaDebitos::Debito("02", "056101", "M", reais("10,00")));
        creditos(f, irrf, "12,00");
        f.debito(FixturaDebitos::Debito("07", "217202", "M", reais("999,00"), "2", "06"));

        const Resumo r = CalculaResumo(f.banco(), f.declaracao.IdDeclaracao, 1);
        // Lines are indexed by group number minus one, so index 6 is group 07.
        const LinhaResumo& g7 = r.linhas[6];
        QCOMPARE(g7.nome, QStringLiteral("COFINS"));
        QCOMPARE(g7.debitos, reais("100,00"));
        QCOMPARE(g7.creditos, reais("30,00"));
        QCOMPARE(g7.saldo, reais("70,00"));
        QCOMPARE(r.linhas[0].saldo, Moeda());
        QCOMPARE(r.linhas[0].saldoQuotas, reais("150,00"));
        QVERIFY(r.linhas[1].marcado);
        QCOMPARE(r.linhas[1].saldo, Moeda());
        QVERIFY(!g7.marcado);
        QVERIFY(r.algumMarcado());
        // 100,00 + 200,00 + 10,00; the 999,00 debt of the other type is absent.
        QCOMPARE(r.totalDebitos, reais("310,00"));
        // 30,00 + 50,00 + 12,00; the IRRF overpayment counts in full.
        QCOMPARE(r.totalCreditos, reais("92,00"));
        // Only COFINS leaves a plain balance; the quota debt's 150,00 is totalled separately
        // below.
        QCOMPARE(r.totalSaldo, reais("70,00"));
        QCOMPARE(r.totalSaldoQuotas, reais("150,00"));

        QVERIFY(GravaWResumo(f.banco(), r));
        // A second write must replace the rows, not add to them: the count stays at 13, one per
        // group.
        QVERIFY(GravaWResumo(f.banco(), r));
        QCOMPARE(f.valor("SELECT COUNT(*) FROM WRESUMO").toInt(), 13);
        QCOMPARE(f.moeda("SELECT Va_Saldo FROM WRESUMO WHERE In_Grupo = '07'"), reais("70,00"));
        // A group without quotas stores NULL in the quota column rather than zero.
        QVERIFY(f.valor("SELECT Va_Saldo_em_Quotas FROM WRESUMO WHERE In_Grupo = '07'").isNull());
        QCOMPARE(f.moeda("SELECT Va_Saldo_em_Quotas FROM WRESUMO WHERE In_Grupo = '01'"), reais("150,00"));
        // A marked line stores "*" in Asterix and an unmarked one a single space.
        QCOMPARE(f.valor("SELECT Asterix FROM WRESUMO WHERE In_Grupo = '02'").toString(), QStringLiteral("*"));
        QCOMPARE(f.valor("SELECT Asterix FROM WRESUMO WHERE In_Grupo = '07'").toString(), QStringLiteral(" "));
    }

    // With a third argument of 2, only type "2" debts count, so the monthly group 07 debt gives
    // zero debits.
    void resumoDoTrimestreAnterior()
    {
        FixturaDebitos f;
        const qint64 id = f.debito(FixturaDebitos::Debito("01", "208901", "T", reais("300,00"), "2", "01"));
        creditos(f, id, "100,00");
        // Quota 1 carries 80,00 paid and 20,00 compensated, 100,00 of quota credits on top of the
        // debt's own 100,00.
        f.executa("INSERT INTO QUOTA (Id_Debito, Nu_Quota, Va_Pagamentos_DARF, Va_Compensacao_Sem_Darf) "
                  "VALUES (?, '1', ?, ?)",
                  {id, reais("80,00").paraColuna(), reais("20,00").paraColuna()});
        f.debito(FixturaDebitos::Debito("05", "237201", "T", reais("50,00"), "2", "01"));
        f.debito(FixturaDebitos::Debito("07", "217201", "M", reais("999,00")));

        const Resumo r = CalculaResumo(f.banco(), f.declaracao.IdDeclaracao, 2);
        // 300,00 less the debt's 100,00 and the quota's 100,00 leaves 100,00 in both saldo and
        // saldoQuotas.
        QCOMPARE(r.linhas[0].saldo, reais("100,00"));
        QCOMPARE(r.linhas[0].saldoQuotas, reais("100,00"));
        QCOMPARE(r.linhas[4].saldoQuotas, reais("50,00"));
        QCOMPARE(r.linhas[6].debitos, Moeda());
        QCOMPARE(r.totalSaldo, reais("100,00"));
        // 100,00 from group 01 plus the untouched 50,00 of group 05; totalSaldo counts only group
        // 01's 100,00.
        QCOMPARE(r.totalSaldoQuotas, reais("150,00"));
    }

    // A zero-value DARF payment raises the notice from a debt of 10,00 upward; 9,99 stays quiet.
    void demonstrativoAvisaCreditoSemValor_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("aviso");
        QTest::newRow("débito de 9,99") << "9,99" << false;
        QTest::newRow("débito de 10,00") << "10,00" << true;
    }
    void demonstrativoAvisaCreditoSemValor()
    {
        QFETCH(QString, valor);
        FixturaDebitos f;
        const qint64 id = f.debito(FixturaDebitos::Debito("07", "217201", "M", *Moeda::deTexto(valor)));
        // A payment row of value zero is the credit without value the notice reports.
        f.executa("INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Va_Pago_Debito) VALUES (?, 0)", {id});
        const Demonstrativo d = CalculaDemonstrativo(f.banco(), f.declaracao, f.registro(id), false);
        QTEST(d.avisoSemValor, "aviso");
        QTEST(d.pagamentoSemValor, "aviso");
        QVERIFY(!d.compensacaoSemValor);
        // Message 001960 is expected on both rows with the formatted balance as its only argument.
        QCOMPARE(d.mensagem.codigo, QStringLiteral("001960"));
        QCOMPARE(d.mensagem.argumentos, QStringList{d.saldo.formata()});
        QCOMPARE(d.saldo, *Moeda::deTexto(valor));
    }

    // The quota message switches at 2000,00: below it 002390 without arguments, from it 002340
    // naming the month.
    void demonstrativoEmQuotas_data()
    {
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("argumentos");
        QTest::newRow("1999,99") << "1999,99" << "002390" << QStringList();
        QTest::newRow("2000,00") << "2000,00" << "002340" << QStringList{"Março do próximo ano"};
    }
    void demonstrativoEmQuotas()
    {
        QFETCH(QString, saldo);
        // A declaration of December 2016, the month the expected "Março do próximo ano" argument
        // refers to.
        FixturaDebitos f(QStringLiteral("201612"));
        FixturaDebitos::Debito d("01", "208901", "T", *Moeda::deTexto(saldo), "1", "04");
        d.saldoQuotas = true;
        const qint64 id = f.debito(d);
        creditos(f, id, "0", "0");
        const Demonstrativo r = CalculaDemonstrativo(f.banco(), f.declaracao, f.registro(id), false);
        QTEST(r.mensagem.codigo, "codigo");
        QTEST(r.mensagem.argumentos, "argumentos");
        // The quota legend carries two spaces between "Pagar" and "em", and the comparison is
        // exact.
        QCOMPARE(r.legendaSaldo, QStringLiteral("Saldo a Pagar  em Quotas"));
        // With the last argument true, the same debt gets the debt-balance legend instead of the
        // quota one.
        QCOMPARE(CalculaDemonstrativo(f.banco(), f.declaracao, f.registro(id), true).legendaSaldo,
                 QStringLiteral("Saldo a Pagar do Débito"));
    }

    // The sum counts the other compensations and the deductions too, though
    // the demonstrative has no line of its own for them.
    void demonstrativoSomaTodosOsCreditos_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::newRow("outras compensações") << "Va_Compensacao_Sem_Darf";
        QTest::newRow("dedução com DARF") << "VA_Deducao_com_darf";
    }
    // 200,00 paid plus 300,00 in the chosen column gives a sum of 500,00 and a balance of 1000,00
    // - 500,00 = 500,00.
    void demonstrativoSomaTodosOsCreditos()
    {
        QFETCH(QString, coluna);
        FixturaDebitos f;
        const qint64 id = f.debito(FixturaDebitos::Debito("07", "217201", "M", reais("1000,00")));
        creditos(f, id, "200,00");
        // The column name is pasted into the SQL text because a bound parameter can only carry
        // values, not identifiers.
        f.executa(QStringLiteral("UPDATE DEBITO SET %1 = ? WHERE Id_Debito = ?").arg(coluna),
                  {reais("300,00").paraColuna(), id});
        const Demonstrativo d = CalculaDemonstrativo(f.banco(), f.declaracao, f.registro(id), false);
        QCOMPARE(d.totais.pagamentos, reais("200,00"));
        // The 300,00 does not appear on the compensation-with-DARF line even though it is in the
        // sum.
        QCOMPARE(d.totais.compensacaoComDarf, Moeda());
        QCOMPARE(d.soma, reais("500,00"));
        QCOMPARE(d.saldo, reais("500,00"));
    }

    // 999999999999,99 paid plus 0,01 deducted reaches 1000000000000,00; the demonstrative is
    // expected to report both sum and balance as zero.
    void demonstrativoSomaForaDoLimite()
    {
        FixturaDebitos f;
        const qint64 id = f.debito(FixturaDebitos::Debito("09", "874101", "M", reais("10,00")));
        creditos(f, id, "999999999999,99", "0,01");
        const Demonstrativo d = CalculaDemonstrativo(f.banco(), f.declaracao, f.registro(id), true);
        QCOMPARE(d.soma, Moeda());
        QCOMPARE(d.saldo, Moeda());
    }

    // Exercises ConfiguraOpcoesDebito and ExplicaDebito on a RegistroDebito built by hand,
    // changing one field at a time.
    void explicacaoEOpcoes()
    {
        FixturaDebitos f;
        RegistroDebito d;
        d.GrupoTributo = "01";
        d.CoReceita = "331701";
        d.Periodicidade = "M";
        QVERIFY(!ConfiguraOpcoesDebito(f.declaracao, d).balancoReducaoVisivel);
        QCOMPARE(ExplicaDebito("1", "01", "M", "331701", 0),
                 QStringLiteral(" Total do Imposto apurado no período, antes de efetuadas as compensações"));
        d.CoReceita = "236201";
        // Code 236201 enables the balance-reduction option only while the declaration has no
        // BalancoSuspensao.
        QVERIFY(ConfiguraOpcoesDebito(f.declaracao, d).balancoReducaoHabilitado);
        f.declaracao.BalancoSuspensao = true;
        QVERIFY(!ConfiguraOpcoesDebito(f.declaracao, d).balancoReducaoHabilitado);

        d.CoReceita = "022010";
        d.Periodicidade = "T";
        QVERIFY(!ConfiguraOpcoesDebito(f.declaracao, d).saldoQuotasVisivel);
        QCOMPARE(ExplicaDebito("1", "01", "T", "022010", 0),
                 QStringLiteral(" Total do Imposto de Renda Postergado de Período de Apuração Anterior"));
        d.CoReceita = "022001";
        // Code 022001 shows the quota option, which SituacaoEspecial "1" hides again.
        QVERIFY(ConfiguraOpcoesDebito(f.declaracao, d).saldoQuotasVisivel);
        f.declaracao.SituacaoEspecial = "1";
        QVERIFY(!ConfiguraOpcoesDebito(f.declaracao, d).saldoQuotasVisivel);
        // Group 07 code 217201 has no explanation text, so an empty string comes back.
        QCOMPARE(ExplicaDebito("2", "07", "M", "217201", 0), QString());
    }

    // Credits are removed before a debt switches to quotas, after which the quota flag is saved.
    void apagaCreditosAoPassarParaQuotas()
    {
        FixturaDebitos f;
        const qint64 id = f.debito(FixturaDebitos::Debito("01", "208901", "T", reais("500,00"), "1", "02"));
        f.executa("INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito, Nu_Processo, Va_Parcelado_Debito) VALUES (?, '1', ?)",
                  {id, reais("5,00").paraColuna()});
        // The formalised instalment row alone gives a count of 1.
        QCOMPARE(ContaCreditosDebito(f.banco(), id), 1);
        f.executa("INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Va_Pago_Debito) VALUES (?, 1)", {id});
        f.executa("INSERT INTO SUSPENSAO (Id_Debito, Va_Suspenso_Debito) VALUES (?, 1)", {id});
        creditos(f, id, "1,00", "2,00");
        // The payment row, the suspension row and the two column totals together only raise the
        // count to 2.
        QCOMPARE(ContaCreditosDebito(f.banco(), id), 2);

        QVERIFY(ApagaCreditosDebito(f.banco(), id));
        QCOMPARE(ContaCreditosDebito(f.banco(), id), 0);
        // After deletion the debt's linked credits read back as zero.
        QCOMPARE(LeTotaisDebito(f.banco(), id)->creditosVinculados(), Moeda());
        QCOMPARE(f.valor("SELECT Nu_Processo FROM PARCELAMENTO_FORMALIZADO WHERE Id_Debito = ?", {id}).toString(),
                 QString());
        // The quota flag is written after the credits are gone and read back through the registro.
        QVERIFY(GravaSaldoQuotas(f.banco(), id, true));
        QVERIFY(f.registro(id).SaldoQuotas);
    }
};

// Supplies main without a GUI application; the moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TstSaldoResumo)
#include "tst_saldoresumo.moc"
