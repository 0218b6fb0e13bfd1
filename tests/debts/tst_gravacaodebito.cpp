/*
 * Tests the debt recording layer without widgets. VerificaDebito checks an EntradaDebito against
 * the database and declaration and returns a ResultadoCritica holding an optional failure (code or
 * literal text, field, arguments) and warnings; GravaDebito inserts the debt and returns its id.
 * The tests also count debts per group with ContaDebitosGrupo, delete through ExcluiLinha and
 * rebuild the WTRIB table. Each test builds its own FixturaDebitos for a declaration month and
 * situation, so stored debts never carry over between tests.
 */
#include "Banco.h"
#include "EstadoPrograma.h"
#include "FixturaDebitos.h"
#include "GravacaoDebito.h"
#include "GravaLinha.h"
#include "MotorRecusa.h"
#include "WTrib.h"

// Rows of the data-driven tests carry whole debts.
Q_DECLARE_METATYPE(EntradaDebito)

namespace {

// A month debt as the sheet hands it over for the declaration of June 2016.
EntradaDebito mensal(const QString& grupo, const QString& codigo, int scp = 0)
{
    EntradaDebito e;
    e.grupo = grupo;
    e.coReceita = codigo;
    e.periodicidade = QStringLiteral("M");
    e.debitoSCP = scp;
    e.ano = QStringLiteral("2016");
    e.mes = QStringLiteral("Junho");
    return e;
}

EntradaDebito ipi(const QString& codigo, const QString& estabelecimento, const QString& periodicidade = "M")
{
    EntradaDebito e = mensal(QStringLiteral("03"), codigo);
    e.periodicidade = periodicidade;
    // Only periodicity "X" gets a day, "01"; the others leave dia empty.
    e.dia = periodicidade == "X" ? QStringLiteral("01") : QString();
    e.cnpjHabilitado = true;
    e.cnpj = estabelecimento;
    return e;
}

QString codigoDe(const ResultadoCritica& r)
{
    // Empty means accepted; a failure without a message code falls back to its literal text, as in
    // the "anual com mês" row.
    if (!r.falha)
        return {};
    return r.falha->codigo.isEmpty() ? r.falha->literal : r.falha->codigo;
}

} // namespace

class TstGravacaoDebito : public QObject {
    Q_OBJECT

private slots:
    void verificacoes_data()
    {
        QTest::addColumn<QString>("mofg");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<EntradaDebito>("entrada");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("campo");

        EntradaDebito trimestral = mensal("01", "208901");
        trimestral.periodicidade = "T";
        trimestral.mes.clear();
        // A quarterly debt fails with 001490 on Receita in a May declaration but passes in June,
        // or in May with situation "1".
        QTest::newRow("trimestral em maio") << "201605" << "0" << trimestral << "001490" << CampoDebito::Receita;
        QTest::newRow("trimestral em junho") << "201606" << "0" << trimestral << "" << "";
        QTest::newRow("trimestral em maio, situação especial") << "201605" << "1" << trimestral << "" << "";

        QTest::newRow("sem código") << "201606" << "0" << mensal("07", "") << "001560" << CampoDebito::Receita;

        EntradaDebito semanal = mensal("02", "091601");
        semanal.periodicidade = "S";
        semanal.dia = "05";
        // The two rows differ only in month: in 201609 dia "05" fails on Dia with 001240, in
        // 201612 it passes.
        QTest::newRow("5ª semana em mês de 30 dias que começa na quinta")
            << "201609" << "0" << semanal << "001240" << CampoDebito::Dia;
        QTest::newRow("5ª semana em mês de 31 dias que começa na quinta") << "201612" << "0" << semanal << "" << "";
        semanal.dia.clear();
        QTest::newRow("semanal sem dia") << "201606" << "0" << semanal << "001230" << CampoDebito::Dia;

        EntradaDebito anual = mensal("01", "245610");
        anual.periodicidade = "A";
        anual.mes.clear();
        // With listaAnoHabilitada the year is the user's choice, so verificacoes keeps the empty
        // year and the check fails on Ano with 001230.
        anual.listaAnoHabilitada = true;
        anual.ano.clear();
        QTest::newRow("anual sem ano escolhido") << "201606" << "0" << anual << "001230" << CampoDebito::Ano;
        anual.ano = "2010";
        anual.mes = "Junho";
        QTest::newRow("anual com mês") << "201606" << "0" << anual
                                       << "Não existe Período de Apuração para esta Periodicidade."
                                       << CampoDebito::Receita;

        QTest::newRow("IRPJ Simples sem opção") << "201606" << "0" << mensal("01", "050701") << "001201"
                                                << CampoDebito::Receita;

        // On CNPJ, an empty establishment fails with 001290, "000263" with 001280, and "000262"
        // passes.
        QTest::newRow("estabelecimento vazio") << "201606" << "0" << ipi("066801", "") << "001290" << CampoDebito::CNPJ;
        QTest::newRow("estabelecimento inválido") << "201606" << "0" << ipi("066801", "000263") << "001280"
                                                  << CampoDebito::CNPJ;
        QTest::newRow("estabelecimento válido") << "201606" << "0" << ipi("066801", "000262") << "" << "";

        EntradaDebito ret = mensal("10", "409501", 2);
        ret.cnpjHabilitado = true;
        ret.cnpj = "000181";
        // Incorporation "000181" fails with 001456 while "000262" passes.
        QTest::newRow("incorporação igual ao declarante") << "201606" << "0" << ret << "001456" << CampoDebito::CNPJ;
        ret.cnpj = "000262";
        QTest::newRow("incorporação da raiz") << "201606" << "0" << ret << "" << "";

        EntradaDebito obra = mensal("13", "298506");
        obra.ceiHabilitado = true;
        QTest::newRow("obra sem CEI") << "201606" << "0" << obra << "000255" << CampoDebito::CEI;
    }
    void verificacoes()
    {
        QFETCH(QString, mofg);
        QFETCH(QString, situacao);
        QFETCH(EntradaDebito, entrada);
        // mofg "201605" sets ano to "2016"; only rows with listaAnoHabilitada keep their own ano.
        entrada.ano = entrada.listaAnoHabilitada ? entrada.ano : mofg.left(4);
        FixturaDebitos f(mofg, situacao);
        // An accepted debt yields empty strings for both the code and the field, matching rows
        // that expect "".
        const ResultadoCritica r = VerificaDebito(f.banco(), f.declaracao, entrada);
        QTEST(codigoDe(r), "esperado");
        QTEST(r.falha ? r.falha->campo : QString(), "campo");
    }

    void primeiraSemanaAvisaEAceita()
    {
        FixturaDebitos f;
        EntradaDebito e = mensal("02", "091601");
        e.periodicidade = "S";
        e.dia = "01";
        const ResultadoCritica r = VerificaDebito(f.banco(), f.declaracao, e);
        // The first week passes yet carries warning 001250.
        QVERIFY(r.aceito());
        QCOMPARE(r.avisos.size(), 1);
        QCOMPARE(r.avisos[0].codigo, QStringLiteral("001250"));
    }

    void duplicadoPorChaveDoGrupo()
    {
        FixturaDebitos f;
        // GravaDebito returns the new id, positive on success.
        QVERIFY(GravaDebito(f.banco(), f.declaracao, mensal("07", "217201")) > 0);
        QCOMPARE(codigoDe(VerificaDebito(f.banco(), f.declaracao, mensal("07", "217201"))), QStringLiteral("001270"));
        // Same group and period with another code, 217202, is no duplicate.
        QCOMPARE(codigoDe(VerificaDebito(f.banco(), f.declaracao, mensal("07", "217202"))), QString());

        // A stored SCP debt (In_Debito_SCP 1) never counts as a duplicate.
        QVERIFY(GravaDebito(f.banco(), f.declaracao, mensal("01", "236208", 1)) > 0);
        QCOMPARE(codigoDe(VerificaDebito(f.banco(), f.declaracao, mensal("01", "236208", 1))), QString());

        // IPI: the same code and period for another establishment is another debt.
        QVERIFY(GravaDebito(f.banco(), f.declaracao, ipi("066801", "000262")) > 0);
        // Another establishment passes; the same one fails with 001270 and blames the CNPJ field.
        QCOMPARE(codigoDe(VerificaDebito(f.banco(), f.declaracao, ipi("066801", "000343"))), QString());
        const ResultadoCritica r = VerificaDebito(f.banco(), f.declaracao, ipi("066801", "000262"));
        QCOMPARE(codigoDe(r), QStringLiteral("001270"));
        QCOMPARE(r.falha->campo, CampoDebito::CNPJ);

        // Debts without a CEI or an incorporation match on their empty column.
        QVERIFY(GravaDebito(f.banco(), f.declaracao, mensal("13", "298501")) > 0);
        QCOMPARE(codigoDe(VerificaDebito(f.banco(), f.declaracao, mensal("13", "298501"))), QStringLiteral("001270"));
        QVERIFY(GravaDebito(f.banco(), f.declaracao, mensal("10", "106802")) > 0);
        QCOMPARE(codigoDe(VerificaDebito(f.banco(), f.declaracao, mensal("10", "106802"))), QStringLiteral("001270"));
    }

    void receitasIncompativeis_data()
    {
        QTest::addColumn<EntradaDebito>("existente");
        QTest::addColumn<EntradaDebito>("nova");
        QTest::addColumn<QString>("esperado");
        EntradaDebito trimestral = mensal("05", "237201");
        trimestral.periodicidade = "T";
        trimestral.mes.clear();
        EntradaDebito outra = trimestral;
        outra.coReceita = "211001";
        // Each row stores existente first, then checks nova; an empty expected code means the two
        // may coexist.
        QTest::newRow("IRPJ 2605-01 e 2605-02") << mensal("01", "260501") << mensal("01", "260502") << "001215";
        QTest::newRow("CSLL 2372-01 e 2110-01") << trimestral << outra << "001215";
        // IPI variations 02 and 01 conflict with 001220 only within one establishment.
        QTest::newRow("IPI variação 02 e 01, mesmo estabelecimento")
            << ipi("066802", "000262", "X") << ipi("066801", "000262") << "001220";
        QTest::newRow("IPI variação 02 e 01, outro estabelecimento")
            << ipi("066802", "000262", "X") << ipi("066801", "000343") << "";
        EntradaDebito ret409 = mensal("10", "409501", 2);
        ret409.cnpjHabilitado = true;
        ret409.cnpj = "000262";
        EntradaDebito ret1068 = ret409;
        ret1068.coReceita = "106801";
        EntradaDebito ret4112 = ret409;
        ret4112.coReceita = "411201";
        // The RET code pair decides the conflict: 4095-01 with 1068-01 gives 002757, with 4112-01
        // gives 002756, and another incorporation gives none.
        QTest::newRow("RET 4095-01 e 1068-01") << ret409 << ret1068 << "002757";
        QTest::newRow("RET 4095-01 e 4112-01") << ret409 << ret4112 << "002756";
        EntradaDebito outraIncorporacao = ret1068;
        outraIncorporacao.cnpj = "000343";
        QTest::newRow("RET de outra incorporação") << ret409 << outraIncorporacao << "";
    }
    void receitasIncompativeis()
    {
        QFETCH(EntradaDebito, existente);
        QFETCH(EntradaDebito, nova);
        FixturaDebitos f;
        QVERIFY(GravaDebito(f.banco(), f.declaracao, existente) > 0);
        const ResultadoCritica r = VerificaDebito(f.banco(), f.declaracao, nova);
        QTEST(codigoDe(r), "esperado");
        // The second failure argument is the new code with a hyphen after four digits, e.g. 260502
        // as "2605-02".
        if (r.falha)
            QCOMPARE(r.falha->argumentos.value(1), nova.coReceita.left(4) + '-' + nova.coReceita.mid(4));
    }

    void gravaColunasEParcelamento()
    {
        FixturaDebitos f;
        EntradaDebito e = mensal("07", "217201");
        const qint64 id = GravaDebito(f.banco(), f.declaracao, e);
        const RegistroDebito d = f.registro(id);
        // A June 2016 month debt stores Tipo "1", month "06", day "00" and NoPA "Junho / 2016".
        QCOMPARE(d.Tipo, QStringLiteral("1"));
        QCOMPARE(d.MesApuracao, QStringLiteral("06"));
        QCOMPARE(d.DiaApuracao, QStringLiteral("00"));
        QCOMPARE(d.NoPA, QStringLiteral("Junho / 2016"));
        // The instalment row is empty: process type "0", no number, no amount.
        QCOMPARE(f.valor("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO WHERE Id_Debito = ? AND In_Tipo_processo = '0' "
                         "AND Nu_Processo = '' AND Va_Parcelado_Debito = 0",
                         {id})
                     .toInt(),
                 1);

        EntradaDebito ret = mensal("10", "106802", 1);
        ret.cnpjHabilitado = true;
        ret.cnpj = "99888777000100";
        // With scp 1 the 14-digit CNPJ is stored as typed, and no instalment row is written.
        const qint64 idRet = GravaDebito(f.banco(), f.declaracao, ret);
        QCOMPARE(f.registro(idRet).CNPJIncorporacao, QStringLiteral("99888777000100"));
        QCOMPARE(f.valor("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO WHERE Id_Debito = ?", {idRet}).toInt(), 0);
    }

    // A refused instalment row leaves no debt behind and says why.
    void falhaNoParcelamentoNaoDeixaDebito()
    {
        FixturaDebitos f;
        // RecusaNoMotor makes the database refuse inserts into PARCELAMENTO_FORMALIZADO with the
        // given text; GravaDebito then returns 0, puts that text in the QSqlError, and no DEBITO
        // row remains.
        RecusaNoMotor(f.banco(), "INSERT", "PARCELAMENTO_FORMALIZADO", "sem parcelamento");
        QSqlError erro;
        QCOMPARE(GravaDebito(f.banco(), f.declaracao, mensal("07", "217201"), &erro), 0);
        QVERIFY2(erro.text().contains("sem parcelamento"), qPrintable(erro.text()));
        QCOMPARE(f.valor("SELECT COUNT(*) FROM DEBITO").toInt(), 0);
    }

    // The incorporation is stored in the form of the code's kind of debt.
    void incorporacaoNaFormaDoTipo_data()
    {
        QTest::addColumn<int>("scp");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        // scp 1 widens six typed digits to the full CNPJ "11222333000262", scp 2 keeps the last
        // six of 14, and scp 0 stores nothing even when digits were typed.
        QTest::newRow("tipo 1, 6 dígitos: o CNPJ inteiro") << 1 << "000262" << "11222333000262";
        QTest::newRow("tipo 2, 14 dígitos da raiz: os 6 finais") << 2 << "11222333000262" << "000262";
        QTest::newRow("sem incorporação") << 0 << "000262" << "";
    }
    void incorporacaoNaFormaDoTipo()
    {
        QFETCH(int, scp);
        QFETCH(QString, digitado);
        FixturaDebitos f;
        EntradaDebito e = mensal("10", "409501", scp);
        e.cnpjHabilitado = scp != 0;
        e.cnpj = digitado;
        // Each form must pass verification before it is stored and read back through the returned
        // id.
        QVERIFY(VerificaDebito(f.banco(), f.declaracao, e).aceito());
        QTEST(f.registro(GravaDebito(f.banco(), f.declaracao, e)).CNPJIncorporacao, "gravado");
    }

    // A stored row and a new debt of the same incorporation meet whichever
    // length each holds: the duplicate check and the conflict search.
    void incorporacaoEmOutroComprimento_data()
    {
        QTest::addColumn<QString>("codigoGuardado");
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("codigoNovo");
        QTest::addColumn<int>("scpNovo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("esperado");
        // A stored 14-digit incorporation and a typed 6-digit one, or the reverse, still meet: the
        // same code gives duplicate 001270, other codes the conflict codes, and another CNPJ
        // nothing.
        QTest::newRow("duplicado: 14 guardados, 6 digitados")
            << "409501" << "11222333000262" << "409501" << 2 << "000262" << "001270";
        QTest::newRow("duplicado: 6 guardados, 14 digitados")
            << "409501" << "000262" << "409501" << 1 << "11222333000262" << "001270";
        QTest::newRow("outra incorporação") << "409501" << "11222333000343" << "409501" << 2 << "000262" << "";
        QTest::newRow("4095-01 guardado com 14, 1068-01 novo")
            << "409501" << "11222333000262" << "106801" << 2 << "000262" << "002757";
        QTest::newRow("4095-01 guardado com 6, 4112-01 de tipo 1")
            << "409501" << "000262" << "411201" << 1 << "11222333000262" << "002756";
    }
    void incorporacaoEmOutroComprimento()
    {
        QFETCH(QString, codigoGuardado);
        QFETCH(QString, guardado);
        QFETCH(QString, codigoNovo);
        QFETCH(int, scpNovo);
        QFETCH(QString, digitado);
        FixturaDebitos f;
        FixturaDebitos::Debito d("10", codigoGuardado);
        d.incorporacao = guardado;
        // The stored row always has scp 2, whatever length it holds; only the new debt's scp
        // varies.
        d.scp = 2;
        f.debito(d);
        EntradaDebito e = mensal("10", codigoNovo, scpNovo);
        e.cnpjHabilitado = true;
        e.cnpj = digitado;
        QTEST(codigoDe(VerificaDebito(f.banco(), f.declaracao, e)), "esperado");
    }

    void exclusaoLevaOsCreditosEAtualizaContadores()
    {
        FixturaDebitos f;
        const qint64 id = GravaDebito(f.banco(), f.declaracao, mensal("07", "217201"));
        const qint64 outro = GravaDebito(f.banco(), f.declaracao, mensal("07", "217202"));
        f.executa("INSERT INTO PAGAMENTO_COM_DARF (Id_Debito, Va_Pago_Debito) VALUES (?, 100)", {id});
        f.executa("INSERT INTO QUOTA (Id_Debito, Nu_Quota) VALUES (?, '1')", {id});

        EstadoPrograma estado;
        // ContaDebitosGrupo reads the database and declaration from EstadoPrograma, so both are
        // set first; index 7 counts group 07.
        estado.BancoDados = f.banco();
        estado.DeclaracaoAtual = f.declaracao;
        ContaDebitosGrupo(estado);
        QCOMPARE(estado.QtdDebitosGrupo[7], 2);

        // The sheet deletes the DEBITO row alone; the schema takes the rest.
        QVERIFY(!ExcluiLinha(f.banco(), "DEBITO", {{"Id_Debito", id}}).isValid());
        // ExcluiLinha reports through a QSqlError that is invalid on success; recounting drops
        // group 07 to 1.
        ContaDebitosGrupo(estado);
        QCOMPARE(estado.QtdDebitosGrupo[7], 1);
        for (const char* tabela : {"PAGAMENTO_COM_DARF", "QUOTA", "PARCELAMENTO_FORMALIZADO"})
            QCOMPARE(f.valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id_Debito = ?").arg(tabela), {id}).toInt(), 0);
        // The other debt keeps its instalment row, so removal follows the deleted Id_Debito only.
        QCOMPARE(f.valor("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO WHERE Id_Debito = ?", {outro}).toInt(), 1);
    }

    void wtribDoGrupo()
    {
        FixturaDebitos f;
        // RecriaWTRIB returns true on success; after the 09 and then 03 calls, the table lists
        // exactly these nine codes in code order.
        QVERIFY(RecriaWTRIB(f.banco(), "09"));
        QVERIFY(RecriaWTRIB(f.banco(), "03"));
        QSqlQuery q(f.banco());
        q.exec("SELECT Co_Receita, Descricao, In_Periodicidade FROM WTRIB ORDER BY Co_Receita");
        QStringList codigos;
        while (q.next())
            codigos << q.value(0).toString();
        // 7389-01, a judicial-deposit code, is not offered.
        QCOMPARE(codigos, QStringList({"066801", "066802", "067601", "102001", "102002", "109701", "109702", "511001",
                                       "512301"}));
        QVERIFY(q.first());
        // Descricao begins with the code in 0668-01 form followed by " - ", and the first row's
        // periodicity is M.
        QVERIFY(q.value(1).toString().startsWith("0668-01 - "));
        QCOMPARE(q.value(2).toString(), QStringLiteral("M"));
    }
};

QTEST_GUILESS_MAIN(TstGravacaoDebito)
#include "tst_gravacaodebito.moc"
