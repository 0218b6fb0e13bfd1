/*
 * Unit tests of the quota functions against a fixture database. They cover the quarter named in
 * the quota header, the checks and writes of a quota, and how credits on a quota add up into the
 * quota and its debt. They also cover which quota follows the current debt, and the
 * balance-in-quotas demonstrative with its notices and quantity reactions. Most tests build a
 * quarterly April debt through debitoTrimAnterior, call the function under test and read columns
 * back with the fixture's valor and moeda helpers. Notices are compared as the text avisoDe
 * produces.
 */
#include "CreditosDebito.h"
#include "DebitoCorrente.h"
#include "DemonstrativoQuotas.h"
#include "EstadoPrograma.h"
#include "FixturaDebitos.h"
#include "Quotas.h"

// Registering these enums lets QTest data columns and QFETCH carry them.
Q_DECLARE_METATYPE(TipoCredito)
Q_DECLARE_METATYPE(MudancaQuantidade::Reacao)

// The quotas of a previous-quarter debt: their checks and writes, the chain
// of totals their credits keep, and the demonstrative of the balance in quotas.
class TstQuotas : public QObject {
    Q_OBJECT

    static qint64 debitoTrimAnterior(FixturaDebitos& f, const char* valor = "6000,00")
    {
        // A group-01 debt with code 022001, quarterly, with the given value and month 04. The
        // UPDATE then fills the branch number and empties the day, so a quota has these columns to
        // copy.
        FixturaDebitos::Debito d("01", "022001", "T", reais(valor), "2");
        d.mes = "04";
        const qint64 id = f.debito(d);
        f.executa("UPDATE DEBITO SET Nu_CNPJ_Estabelecimento = '000155', In_Dia_Apuracao = '' WHERE Id_Debito = ?", {id});
        return id;
    }

    // Flattens a notice into its code plus its arguments joined by |, so "002100 3|1.000,00" is
    // code 002100 with two arguments. With no arguments only the code remains, and rows expecting
    // no notice expect an empty text.
    static QString avisoDe(const Aviso& a) { return a.codigo + (a.argumentos.isEmpty() ? "" : " " + a.argumentos.join('|')); }

private slots:
    // Each row expects the quarter before the one holding the declaration's month. September and
    // August give the 2nd, December the 3rd, and February the 4th of the previous year.
    void trimestreDoCabecalho_data()
    {
        QTest::addColumn<QString>("mofg");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("trimestre");
        QTest::newRow("September") << "201609" << "2016" << "2º Trimestre";
        QTest::newRow("August") << "202408" << "2024" << "2º Trimestre";
        QTest::newRow("February: 4th of the year before") << "202402" << "2023" << "4º Trimestre";
        QTest::newRow("December") << "202412" << "2024" << "3º Trimestre";
    }
    void trimestreDoCabecalho()
    {
        QFETCH(QString, mofg);
        QFETCH(QString, ano);
        QFETCH(QString, trimestre);
        FixturaDebitos f;
        const PeriodoQuotas p = TrimestreDasQuotas(f.banco(), mofg);
        QCOMPARE(p.ano, ano);
        QCOMPARE(p.trimestre, trimestre);
    }

    void gravaQuotaComAsColunasDoDebito()
    {
        FixturaDebitos f;
        const qint64 id = debitoTrimAnterior(f);
        // An empty quota number is refused with one notice code, and a new number passes with no
        // text. After the save, the same number on the same debt is refused with another code.
        QCOMPARE(CriticaQuota(f.banco(), id, {}), QStringLiteral("002590"));
        QCOMPARE(CriticaQuota(f.banco(), id, "2"), QString());
        const qint64 quota = GravaQuota(f.banco(), f.declaracao.IdDeclaracao, id, "2");
        QVERIFY(quota > 0);
        // The quota row is read back as one joined text, showing that it copies the debt's group,
        // branch, code, year, month, empty day and periodicity.
        QCOMPARE(f.valor("SELECT Id_Debito || '|' || Nu_Quota || '|' || In_Grupo_Tributo || '|' || "
                         "Nu_CNPJ_Estabelecimento || '|' || Co_Receita || '|' || In_Ano_Apuracao || '|' || "
                         "In_Mes_Apuracao || '|' || In_Dia_Apuracao || '|' || In_Periodicidade FROM QUOTA "
                         "WHERE Id_Quota = ?",
                         {quota})
                     .toString(),
                 QString::number(id) + "|2|01|000155|022001|2016|04||T");
        QCOMPARE(CriticaQuota(f.banco(), id, "2"), QStringLiteral("002020"));
        // The same number on another debt is free.
        QCOMPARE(CriticaQuota(f.banco(), debitoTrimAnterior(f), "2"), QString());
    }

    void quotaDeDebitoAlheioNaoGrava()
    {
        FixturaDebitos f;
        const qint64 id = debitoTrimAnterior(f);
        QSqlError erro;
        // A declaration id the debt does not belong to returns 0 and fills the error. A debt id of
        // 0 also returns 0, and neither call leaves a row in QUOTA.
        QCOMPARE(GravaQuota(f.banco(), f.declaracao.IdDeclaracao + 1, id, "1", &erro), 0);
        QVERIFY(erro.isValid());
        QCOMPARE(GravaQuota(f.banco(), f.declaracao.IdDeclaracao, 0, "1"), 0);
        QCOMPARE(f.valor("SELECT COUNT(*) FROM QUOTA").toInt(), 0);
    }

    // Each kind of quota credit reaches the quota, its linked credits and the
    // debt's credits through quotas, and never the debt's own totals.
    void cadeiaDosCreditosDaQuota_data()
    {
        QTest::addColumn<TipoCredito>("tipo");
        QTest::newRow("payment") << TipoCredito::Pagamento;
        QTest::newRow("compensation with DARF") << TipoCredito::CompensacaoComDarf;
        QTest::newRow("compensation without DARF") << TipoCredito::CompensacaoSemDarf;
    }
    // Trace: 2000,00 of the given kind on quota 1 plus a 10,00 payment on quota 2 give quota 1
    // totals of 2000,00 and the debt 2010,00 through quotas. The debt's own column for that kind
    // and the kind's debt-level table stay empty. Deleting the first credit leaves the debt with
    // only the 10,00 of quota 2.
    void cadeiaDosCreditosDaQuota()
    {
        QFETCH(TipoCredito, tipo);
        FixturaDebitos f;
        const qint64 id = debitoTrimAnterior(f);
        const qint64 q1 = GravaQuota(f.banco(), f.declaracao.IdDeclaracao, id, "1");
        const qint64 q2 = GravaQuota(f.banco(), f.declaracao.IdDeclaracao, id, "2");
        const DefinicaoCredito& d = Definicao(tipo);
        const DonoCredito dono{f.declaracao.IdDeclaracao, id, q1};
        // Only the kind's value column is written, and its name comes from the kind's definition,
        // so one body serves all three rows.
        const qint64 linha = GravaCredito(f.banco(), tipo, dono, 0, {{d.colunaValor, reais("2000,00").paraColuna()}});
        QVERIFY(linha > 0);
        QVERIFY(GravaCredito(f.banco(), TipoCredito::Pagamento, DonoCredito{f.declaracao.IdDeclaracao, id, q2}, 0,
                             {{"Va_Pago_Debito", reais("10,00").paraColuna()}}));
        QCOMPARE(f.moeda(QStringLiteral("SELECT %1 FROM QUOTA WHERE Id_Quota = ?").arg(d.colunaTotal), {q1}),
                 reais("2000,00"));
        QCOMPARE(f.moeda("SELECT Va_Credito_Vinculados FROM QUOTA WHERE Id_Quota = ?", {q1}), reais("2000,00"));
        QCOMPARE(f.moeda("SELECT Va_Creditos_Vinculados_Quotas FROM DEBITO WHERE Id_Debito = ?", {id}), reais("2010,00"));
        QCOMPARE(f.moeda(QStringLiteral("SELECT %1 FROM DEBITO WHERE Id_Debito = ?").arg(d.colunaTotal), {id}), Moeda());
        QCOMPARE(f.valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d.tabela)).toInt(), 0);

        QVERIFY(ExcluiCredito(f.banco(), tipo, dono, linha));
        QCOMPARE(f.moeda("SELECT Va_Credito_Vinculados FROM QUOTA WHERE Id_Quota = ?", {q1}), Moeda());
        QCOMPARE(f.moeda("SELECT Va_Creditos_Vinculados_Quotas FROM DEBITO WHERE Id_Debito = ?", {id}), reais("10,00"));
    }

    void excluirQuotaRecalculaODebito()
    {
        FixturaDebitos f;
        const qint64 id = debitoTrimAnterior(f);
        const qint64 outro = debitoTrimAnterior(f);
        const qint64 q1 = GravaQuota(f.banco(), f.declaracao.IdDeclaracao, id, "1");
        const qint64 q2 = GravaQuota(f.banco(), f.declaracao.IdDeclaracao, id, "2");
        const qint64 alheia = GravaQuota(f.banco(), f.declaracao.IdDeclaracao, outro, "1");
        // Three payments of 2000,00: two on quotas of the first debt and one on the other debt's
        // quota, so the first debt starts at 4000,00.
        for (const auto& [quota, debito] : {std::pair{q1, id}, std::pair{q2, id}, std::pair{alheia, outro}})
            QVERIFY(GravaCredito(f.banco(), TipoCredito::Pagamento, DonoCredito{f.declaracao.IdDeclaracao, debito, quota},
                                 0, {{"Va_Pago_Debito", reais("2000,00").paraColuna()}}));
        QCOMPARE(f.moeda("SELECT Va_Creditos_Vinculados_Quotas FROM DEBITO WHERE Id_Debito = ?", {id}), reais("4000,00"));

        // A quota of another debt is not deleted through this one.
        QSqlError erro;
        // Deleting a quota through a debt it does not belong to fails with an error and keeps all
        // three quotas.
        QVERIFY(!ExcluiQuota(f.banco(), f.declaracao.IdDeclaracao, id, alheia, &erro));
        QVERIFY(erro.isValid());
        QCOMPARE(f.valor("SELECT COUNT(*) FROM QUOTA").toInt(), 3);

        // Each deletion removes the quota's payments and lowers the debt's total by that quota's
        // 2000,00, from 4000,00 to 2000,00 to nothing. The other debt keeps its 2000,00.
        QVERIFY(ExcluiQuota(f.banco(), f.declaracao.IdDeclaracao, id, q1));
        QCOMPARE(f.valor("SELECT COUNT(*) FROM QUOTA_PAGAMENTO_COM_DARF WHERE Id_Quota = ?", {q1}).toInt(), 0);
        QCOMPARE(f.moeda("SELECT Va_Creditos_Vinculados_Quotas FROM DEBITO WHERE Id_Debito = ?", {id}), reais("2000,00"));
        QVERIFY(ExcluiQuota(f.banco(), f.declaracao.IdDeclaracao, id, q2));
        QCOMPARE(f.moeda("SELECT Va_Creditos_Vinculados_Quotas FROM DEBITO WHERE Id_Debito = ?", {id}), Moeda());
        QCOMPARE(f.moeda("SELECT Va_Creditos_Vinculados_Quotas FROM DEBITO WHERE Id_Debito = ?", {outro}),
                 reais("2000,00"));
    }

    // When the current debt changes, its first quota is current (or none);
    // a quota of the debt left behind never stays.
    void quotaCorrenteSegueODebito()
    {
        FixturaDebitos f;
        const qint64 primeiro = debitoTrimAnterior(f);
        const qint64 segundo = debitoTrimAnterior(f);
        // The second debt's quotas are written as 3 and then 2, so the expected quota 2 is not
        // simply the first row written for that debt.
        const qint64 q3 = GravaQuota(f.banco(), f.declaracao.IdDeclaracao, segundo, "3");
        const qint64 q2 = GravaQuota(f.banco(), f.declaracao.IdDeclaracao, segundo, "2");
        const qint64 q1 = GravaQuota(f.banco(), f.declaracao.IdDeclaracao, primeiro, "1");
        EstadoPrograma estado;
        estado.BancoDados = f.banco();
        estado.DeclaracaoAtual = f.declaracao;
        estado.DebitoAtual = f.registro(segundo);
        // The state starts with the second debt current but holding a quota of the first debt.
        estado.QuotaAtual = {primeiro, q1, "1"};
        QVERIFY(EscolheDebitoDoGrupo(estado, "2", "01"));
        QCOMPARE(estado.DebitoAtual.IdDebito, segundo);
        QCOMPARE(estado.QuotaAtual, (RegistroQuota{segundo, q2, "2"}));

        // The current quota of the current debt stays.
        estado.QuotaAtual = {segundo, q3, "3"};
        QVERIFY(EscolheDebitoDoGrupo(estado, "2", "01"));
        QCOMPARE(estado.QuotaAtual.IdQuota, q3);

        // Once the second debt's quotas are gone, the leftover quota of the first debt is cleared
        // to an empty record.
        f.executa("DELETE FROM QUOTA WHERE Id_Debito = ?", {segundo});
        estado.QuotaAtual = {primeiro, q1, "1"};
        QVERIFY(EscolheDebitoDoGrupo(estado, "2", "01"));
        QCOMPARE(estado.QuotaAtual, RegistroQuota{});
    }

    void demonstrativoAoAbrir_data()
    {
        QTest::addColumn<QString>("debito");
        QTest::addColumn<QString>("pago");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QString>("valorQuota");
        QTest::addColumn<QString>("mensagem");
        // Rows trace balance = debt − credits, floored at 0,00 (100,00 − 200,00 gives 0,00), and
        // quota value = balance ÷ number, or 0 with no number. 1999,99 ÷ 2 = 999,9950, and
        // (5000,00 − 2000,01) ÷ 3 = 999,9966, below 1000, with notice 002270. A balance below 2000
        // brings 002260 with or without a number; 3000,00 ÷ 3 = 1000 brings no notice.
        QTest::newRow("below 2000") << "1999,99" << "0" << "2" << "1.999,99" << "999,9950" << "002260 1.999,99";
        QTest::newRow("below 2000, no number") << "1500,00" << "0" << "" << "1.500,00" << "0,0000" << "002260 1.500,00";
        QTest::newRow("quota below 1000") << "5000,00" << "2000,01" << "3" << "2.999,99" << "999,9966" << "002270 2.999,99";
        QTest::newRow("quota of 1000") << "3000,00" << "0" << "3" << "3.000,00" << "1000,0000" << "";
        QTest::newRow("2000 or more, no number") << "6000,00" << "0" << "" << "6.000,00" << "0,0000" << "";
        QTest::newRow("credits above the debt") << "100,00" << "200,00" << "2" << "0,00" << "0,0000" << "002260 0,00";
    }
    void demonstrativoAoAbrir()
    {
        QFETCH(QString, debito);
        QFETCH(QString, pago);
        QFETCH(QString, quantidade);
        QFETCH(QString, saldo);
        QFETCH(QString, valorQuota);
        QFETCH(QString, mensagem);
        FixturaDebitos f;
        const qint64 id = debitoTrimAnterior(f, debito.toUtf8());
        // An empty quantity is stored as NULL, through a default QVariant.
        f.executa("UPDATE DEBITO SET Va_Pagamentos_DARF = ?, Nu_Qtd_Quotas = ? WHERE Id_Debito = ?",
                  {reais(pago.toUtf8()).paraColuna(), quantidade.isEmpty() ? QVariant() : QVariant(quantidade), id});
        const DemonstrativoQuotas d = CalculaDemonstrativoQuotas(f.banco(), id);
        QCOMPARE(d.saldo.formata(), saldo);
        QCOMPARE(d.valorQuota.formataDecimais(4), valorQuota);
        QCOMPARE(avisoDe(d.mensagem), mensagem);
    }

    // Compensations without DARF count in the sum though no line shows them;
    // instalments and deductions do not.
    void somaSemParcelamentoNemDeducao()
    {
        FixturaDebitos f;
        const qint64 id = debitoTrimAnterior(f);
        f.executa("UPDATE DEBITO SET Va_Pagamentos_DARF = ?, Va_Exigibilidade_Suspensa = ?, Va_Compensacao_Com_Darf = ?, "
                  "Va_Compensacao_Sem_Darf = ?, VA_Parcelamento_Formalizado = ?, VA_Deducao_com_darf = ? "
                  "WHERE Id_Debito = ?",
                  {reais("100,00").paraColuna(), reais("200,00").paraColuna(), reais("300,00").paraColuna(),
                   reais("400,00").paraColuna(), reais("1000,00").paraColuna(), reais("1000,00").paraColuna(), id});
        // Sum trace: 100 + 200 + 300 + 400 = 1000,00 from payments, suspended amount and both
        // compensations, leaving 6000 − 1000 = 5000,00. The 1000,00 instalment and the 1000,00
        // deduction are left out.
        const DemonstrativoQuotas d = CalculaDemonstrativoQuotas(f.banco(), id);
        QCOMPARE(d.soma, reais("1000,00"));
        QCOMPARE(d.saldo, reais("5000,00"));
    }

    // The notice of a credit with nothing applied shows whatever the debt's value.
    void avisoDeCreditoSemValor()
    {
        FixturaDebitos f;
        const qint64 id = debitoTrimAnterior(f, "5,00");
        QVERIFY(!CalculaDemonstrativoQuotas(f.banco(), id).avisoSemValor);
        // A zero-value DARF payment row, inserted straight into the table, raises the payment flag
        // and the general flag but not the compensation one.
        f.executa("INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Va_Pago_Debito) VALUES (?, 0)", {id});
        const DemonstrativoQuotas d = CalculaDemonstrativoQuotas(f.banco(), id);
        QVERIFY(d.avisoSemValor);
        QVERIFY(d.pagamentoSemValor);
        QVERIFY(!d.compensacaoSemValor);
    }

    void mudancaDaQuantidade_data()
    {
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("valorQuota");
        QTest::addColumn<MudancaQuantidade::Reacao>("reacao");
        QTest::addColumn<QString>("aviso");
        using R = MudancaQuantidade::Reacao;
        // Rows trace quota value = balance ÷ number. From 1000 up the reaction is to ask, and the
        // notice carries the number and the quota value at two decimals: 1.000,00 for 3000,01 ÷ 3
        // = 1000,0033, and 3.000,00 for 6000 ÷ 2. Below 1000 the number is stored, with notice
        // 002270 and the balance. Below 2000, or with an empty field, nothing happens.
        QTest::newRow("3000/3 asks") << "3000,00" << "3" << "1000,0000" << R::Pergunta << "002100 3|1.000,00";
        QTest::newRow("2999,99/3 stores") << "2999,99" << "3" << "999,9966" << R::Grava << "002270 2.999,99";
        QTest::newRow("3000,01/3 asks") << "3000,01" << "3" << "1000,0033" << R::Pergunta << "002100 3|1.000,00";
        QTest::newRow("6000/2 asks") << "6000,00" << "2" << "3000,0000" << R::Pergunta << "002100 2|3.000,00";
        QTest::newRow("below 2000") << "1999,99" << "2" << "999,9950" << R::Nada << "";
        QTest::newRow("empty field") << "6000,00" << "" << "0,0000" << R::Nada << "";
        // Int(R × 100): the fourth decimal of the balance never rounds it up to 1000.
        QTest::newRow("cents truncated") << "2999,9999" << "3" << "999,9966" << R::Grava << "002270 3.000,00";
    }
    void mudancaDaQuantidade()
    {
        QFETCH(QString, saldo);
        QFETCH(QString, quantidade);
        QFETCH(QString, valorQuota);
        QFETCH(MudancaQuantidade::Reacao, reacao);
        QFETCH(QString, aviso);
        const MudancaQuantidade m = MudaQuantidadeQuotas(reais(saldo.toUtf8()), quantidade);
        QCOMPARE(m.valorQuota.formataDecimais(4), valorQuota);
        QCOMPARE(m.reacao, reacao);
        QCOMPARE(avisoDe(m.aviso), aviso);
    }

    void gravaQuantidadeSoNoDebitoDaDeclaracao()
    {
        FixturaDebitos f;
        const qint64 id = debitoTrimAnterior(f);
        // The quantity is written only when the debt belongs to the given declaration. With the
        // next declaration id the call returns false and the stored 3 stays.
        QVERIFY(GravaQuantidadeQuotas(f.banco(), f.declaracao.IdDeclaracao, id, "3"));
        QCOMPARE(f.valor("SELECT Nu_Qtd_Quotas FROM DEBITO WHERE Id_Debito = ?", {id}).toString(), QStringLiteral("3"));
        QVERIFY(!GravaQuantidadeQuotas(f.banco(), f.declaracao.IdDeclaracao + 1, id, "2"));
        QCOMPARE(f.valor("SELECT Nu_Qtd_Quotas FROM DEBITO WHERE Id_Debito = ?", {id}).toString(), QStringLiteral("3"));
    }
};

QTEST_GUILESS_MAIN(TstQuotas)
#include "tst_quotas.moc"
