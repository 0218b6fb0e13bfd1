/*
 * Exercises the credit writes of a debt against a fixture database. GravaCredito inserts a credit
 * row when given id 0, or updates an existing one, and keeps the debt's total column in step.
 * ExcluiCredito removes a row only through its owning debt or quota. Each test builds its own
 * FixturaDebitos, creates debts and rows, calls the functions, then reads columns back with
 * f.moeda or f.valor. The data-driven test repeats one insert, update and delete sequence for
 * every TipoCredito, using that kind's column names from Definicao. Other tests cover parcelamento
 * rows, a failing write that must leave nothing behind, credits on quotas rolling up to QUOTA and
 * DEBITO, and refusals for owners outside the open declaration.
 */
#include "CreditosDebito.h"
#include "FixturaDebitos.h"
#include "ValorDebito.h"

// Lets TipoCredito be stored in QTest data columns; QFETCH needs the type registered with
// QVariant.
Q_DECLARE_METATYPE(TipoCredito)

class TstCreditosDebito : public QObject {
    Q_OBJECT

private slots:
    // Each row reruns the same total sequence with that kind's own value and total columns.
    void totaisAposGravarEExcluir_data()
    {
        QTest::addColumn<TipoCredito>("tipo");
        QTest::newRow("pagamento") << TipoCredito::Pagamento;
        QTest::newRow("compensação com DARF") << TipoCredito::CompensacaoComDarf;
        QTest::newRow("compensação sem DARF") << TipoCredito::CompensacaoSemDarf;
        QTest::newRow("suspensão") << TipoCredito::Suspensao;
        QTest::newRow("dedução") << TipoCredito::Deducao;
    }
    // Traces the total: inserts of 100,00 and 50,00 give 150,00; rewriting the first to 70,25
    // gives 70,25 + 50,00 = 120,25; deleting the first leaves 50,00; deleting the second leaves an
    // empty Moeda. The neighbouring debt stays empty throughout.
    void totaisAposGravarEExcluir()
    {
        QFETCH(TipoCredito, tipo);
        FixturaDebitos f;
        const qint64 id = f.debito(FixturaDebitos::Debito("07", "217201"));
        // A second debt of the same group and code, so any total leaking across debts would show
        // on it.
        const qint64 vizinho = f.debito(FixturaDebitos::Debito("07", "217202"));
        const DonoCredito dono{f.declaracao.IdDeclaracao, id};
        const DefinicaoCredito& d = Definicao(tipo);
        // The total column comes from the kind's definition, so one query fits every row.
        const QString total = QStringLiteral("SELECT %1 FROM DEBITO WHERE Id_Debito = ?").arg(d.colunaTotal);

        // Row id 0 asks for an insert, and the call returns the new row's id, which must be
        // positive.
        const qint64 primeiro = GravaCredito(f.banco(), tipo, dono, 0, {{d.colunaValor, reais("100,00").paraColuna()}});
        const qint64 segundo = GravaCredito(f.banco(), tipo, dono, 0, {{d.colunaValor, reais("50,00").paraColuna()}});
        QVERIFY(primeiro > 0 && segundo > 0);
        QCOMPARE(f.moeda(total, {id}), reais("150,00"));

        // Passing an existing row id updates that row, and the call returns the same id.
        QCOMPARE(GravaCredito(f.banco(), tipo, dono, primeiro, {{d.colunaValor, reais("70,25").paraColuna()}}), primeiro);
        QCOMPARE(f.moeda(total, {id}), reais("120,25"));

        QVERIFY(ExcluiCredito(f.banco(), tipo, dono, primeiro));
        QCOMPARE(f.moeda(total, {id}), reais("50,00"));
        QVERIFY(ExcluiCredito(f.banco(), tipo, dono, segundo));
        // With no rows left, the total compares equal to a default-constructed Moeda.
        QCOMPARE(f.moeda(total, {id}), Moeda());
        QCOMPARE(f.moeda(total, {vizinho}), Moeda());

        // A row of another debt is not deleted through this one.
        const qint64 alheio = GravaCredito(f.banco(), tipo, DonoCredito{f.declaracao.IdDeclaracao, vizinho}, 0,
                                           {{d.colunaValor, reais("9,00").paraColuna()}});
        // The row belongs to the neighbour, so deleting it through this debt returns false, and
        // the neighbour's 9,00 total is untouched.
        QVERIFY(!ExcluiCredito(f.banco(), tipo, dono, alheio));
        QCOMPARE(f.moeda(total, {vizinho}), reais("9,00"));
    }

    // Parcelamento is written into a row that already exists in PARCELAMENTO_FORMALIZADO rather
    // than a new one. The call returns that row's id, and the debt's VA_Parcelamento_Formalizado
    // then holds the 33,33.
    void parcelamentoNaLinhaDoDebito()
    {
        FixturaDebitos f;
        const qint64 id = f.debito(FixturaDebitos::Debito("07", "217201"));
        // executa returns the inserted row's id here, read as a 64-bit integer.
        const qint64 linha = f.executa("INSERT INTO PARCELAMENTO_FORMALIZADO (Id_Debito) VALUES (?)", {id}).toLongLong();
        QCOMPARE(GravaCredito(f.banco(), TipoCredito::Parcelamento, DonoCredito{f.declaracao.IdDeclaracao, id}, linha,
                              {{"Va_Parcelado_Debito", reais("33,33").paraColuna()}, {"In_Tipo_processo", "0"}}),
                 linha);
        QCOMPARE(f.moeda("SELECT VA_Parcelamento_Formalizado FROM DEBITO WHERE Id_Debito = ?", {id}), reais("33,33"));
    }

    // One unknown column in the map makes the whole write return 0, and PAGAMENTO_COM_DARF stays
    // empty, so the valid Va_Pago_Debito part is not kept on its own.
    void falhaNaoGravaNada()
    {
        FixturaDebitos f;
        const qint64 id = f.debito(FixturaDebitos::Debito("07", "217201"));
        QCOMPARE(GravaCredito(f.banco(), TipoCredito::Pagamento, DonoCredito{f.declaracao.IdDeclaracao, id}, 0,
                              {{"Va_Pago_Debito", 10}, {"Coluna_Inexistente", 1}}),
                 0);
        QCOMPARE(f.valor("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF").toInt(), 0);
    }

    // Quota 1 starts with 5,00 compensated and takes a 20,00 payment; quota 2 takes 1,50
    // compensated. Quota 1's linked total becomes 5,00 + 20,00 = 25,00, and the debt's quota total
    // becomes 25,00 + 1,50 = 26,50. The debt's own DARF total stays empty, and no
    // PAGAMENTO_COM_DARF row is written, because the payment lands in QUOTA.
    void pagamentoDaQuotaAtualizaQuotaEDebito()
    {
        FixturaDebitos f;
        const qint64 id = f.debito(FixturaDebitos::Debito("01", "208901", "T"));
        const qint64 q1 = f.executa("INSERT INTO QUOTA (Id_Debito, Nu_Quota, Va_Compensacao_Com_Darf) VALUES (?, '1', ?)",
                                    {id, reais("5,00").paraColuna()})
                              .toLongLong();
        const qint64 q2 = f.executa("INSERT INTO QUOTA (Id_Debito, Nu_Quota) VALUES (?, '2')", {id}).toLongLong();
        // The third member of DonoCredito is the quota id, which turns the owner into a quota.
        const DonoCredito quota{f.declaracao.IdDeclaracao, id, q1};
        QVERIFY(GravaCredito(f.banco(), TipoCredito::Pagamento, quota, 0, {{"Va_Pago_Debito", reais("20,00").paraColuna()}}));
        QVERIFY(GravaCredito(f.banco(), TipoCredito::CompensacaoSemDarf, DonoCredito{f.declaracao.IdDeclaracao, id, q2}, 0,
                             {{"Va_Compensado_Debito", reais("1,50").paraColuna()}}));

        QCOMPARE(f.moeda("SELECT Va_Pagamentos_DARF FROM QUOTA WHERE Id_Quota = ?", {q1}), reais("20,00"));
        QCOMPARE(f.moeda("SELECT Va_Credito_Vinculados FROM QUOTA WHERE Id_Quota = ?", {q1}), reais("25,00"));
        QCOMPARE(f.moeda("SELECT Va_Creditos_Vinculados_Quotas FROM DEBITO WHERE Id_Debito = ?", {id}), reais("26,50"));
        QCOMPARE(f.moeda("SELECT Va_Pagamentos_DARF FROM DEBITO WHERE Id_Debito = ?", {id}), Moeda());
        QCOMPARE(f.valor("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF").toInt(), 0);
    }

    // A debt or quota of another declaration (or none) takes no credit, no
    // total and no amount, whatever the sheet believed was current.
    void donoDeOutraDeclaracaoNaoGrava_data()
    {
        QTest::addColumn<QString>("dono");
        QTest::newRow("debt of another declaration") << "outra";
        QTest::newRow("no debt") << "nenhum";
        QTest::newRow("quota of another debt") << "quota alheia";
    }
    // Sets up a second declaration with its own debt, quota and payment row. It then aims each
    // write from the open declaration at a foreign or missing owner. Every call must fail, and the
    // other declaration's rows and values must stay as they were.
    void donoDeOutraDeclaracaoNaoGrava()
    {
        QFETCH(QString, dono);
        FixturaDebitos f;
        const qint64 aberta = f.declaracao.IdDeclaracao;
        const qint64 idOutra = f.executa("INSERT INTO DECLARACAO (Nu_CNPJ, In_mofg, In_Situacao_Especial, Da_Evento) "
                                         "VALUES ('11222333000181', '201605', '0', '00000000')")
                                   .toLongLong();
        const qint64 daAberta = f.debito(FixturaDebitos::Debito("07", "217201"));
        const qint64 daOutra = f.executa("INSERT INTO DEBITO (Id_Declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, "
                                         "Va_Debito) VALUES (?, '1', '07', '217201', ?)",
                                         {idOutra, reais("10,00").paraColuna()})
                                   .toLongLong();
        const qint64 quotaAlheia =
            f.executa("INSERT INTO QUOTA (Id_Debito, Nu_Quota) VALUES (?, '1')", {daOutra}).toLongLong();
        const qint64 linhaAlheia = f.executa("INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Va_Pago_Debito) VALUES (?, ?)",
                                             {daOutra, reais("10,00").paraColuna()})
                                       .toLongLong();
        // Picks the owner for each row: the other declaration's debt, debt id 0, or the open
        // declaration's debt paired with the other debt's quota.
        const DonoCredito alvo = dono == "outra" ? DonoCredito{aberta, daOutra}
            : dono == "nenhum"                   ? DonoCredito{aberta, 0}
                                                 : DonoCredito{aberta, daAberta, quotaAlheia};

        QCOMPARE(GravaCredito(f.banco(), TipoCredito::Pagamento, alvo, 0, {{"Va_Pago_Debito", reais("5,00").paraColuna()}}),
                 0);
        QVERIFY(!ExcluiCredito(f.banco(), TipoCredito::Pagamento, alvo, linhaAlheia));
        QVERIFY(!AtualizaTotalCredito(f.banco(), TipoCredito::Pagamento, alvo));
        // GravaValorDebito takes a debt id, not a quota, so it is checked only in the two
        // debt-level rows.
        if (!alvo.ehQuota())
            QVERIFY(!GravaValorDebito(f.banco(), aberta, alvo.idDebito, "Va_Debito", reais("777,00").paraColuna()));

        // Only the one foreign payment row inserted above remains.
        QCOMPARE(f.valor("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF").toInt(), 1);
        QCOMPARE(f.valor("SELECT COUNT(*) FROM QUOTA_PAGAMENTO_COM_DARF").toInt(), 0);
        QCOMPARE(f.moeda("SELECT Va_Debito FROM DEBITO WHERE Id_Debito = ?", {daOutra}), reais("10,00"));
        QCOMPARE(f.moeda("SELECT Va_Pagamentos_DARF FROM DEBITO WHERE Id_Debito = ?", {daOutra}), Moeda());
        // The same writes through the open declaration's own debt go through.
        QVERIFY(GravaValorDebito(f.banco(), aberta, daAberta, "Va_Debito", reais("777,00").paraColuna()));
        QCOMPARE(f.moeda("SELECT Va_Debito FROM DEBITO WHERE Id_Debito = ?", {daAberta}), reais("777,00"));
    }
};

QTEST_GUILESS_MAIN(TstCreditosDebito)
#include "tst_creditosdebito.moc"
