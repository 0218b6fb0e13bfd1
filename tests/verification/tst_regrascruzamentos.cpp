// The cross rules of the month and the duplicate rules of IRPJ and CSLL, on a
// clean declaration with one IRPJ and one CSLL estimate; each case one change.
#include "ApoioVerificacao.h"
#include "BancoTeste.h"
#include "ExecucaoVerificacao.h"
#include "GravaLinha.h"
#include "RegrasCruzamentos.h"
#include "VerificaPendencias.h"

#include <QSqlQuery>
#include <QTest>

namespace {

QVariantMap debito(const QString& tipo, const QString& grupo, const QString& receita,
                   const QVariantMap& alteracoes = {})
{
    QVariantMap d{{"In_Tipo", tipo}, {"In_Grupo_Tributo", grupo}, {"Co_Receita", receita}};
    d.insert(alteracoes);
    return d;
}

QVariantMap doMes(const QString& grupo, const QString& receita, const QVariantMap& alteracoes = {})
{
    return debito(QStringLiteral("1"), grupo, receita, alteracoes);
}

QVariantMap anterior(const QString& grupo, const QString& receita, const QVariantMap& alteracoes = {})
{
    return debito(QStringLiteral("2"), grupo, receita, alteracoes);
}

// insereDebitos inserts each map in list order. The three key columns are read out and passed
// separately, and the whole map, keys included, goes along as the remaining columns.
void insereDebitos(const QSqlDatabase& banco, qint64 id, const QVariantList& debitos)
{
    for (const QVariant& v : debitos) {
        // Each list element holds a QVariantMap built by doMes or anterior, so toMap gives back
        // the columns written there.
        const QVariantMap d = v.toMap();
        InsereDebitoLimpo(banco, id, d.value("In_Tipo").toString(), d.value("In_Grupo_Tributo").toString(),
                          d.value("Co_Receita").toString(), d);
    }
}

// The rules as the driver runs them after the debt loops.
QStringList cruza(const QSqlDatabase& banco, qint64 id)
{
    // ERRO is emptied at the start of every call, so the LinhasErro read at the end reflects only
    // this run. The baseline call and the later call in cruzamentos therefore produce two
    // independent row sets for Acrescimos to compare.
    QSqlQuery(banco).exec(QStringLiteral("DELETE FROM ERRO"));
    ExecucaoVerificacao e(banco, id);
    // If prepara fails, its error text becomes the single returned row. The comparison in
    // cruzamentos then fails and shows the message instead of running the rules on an unprepared
    // execution.
    if (!e.prepara())
        return {e.erro().text()};
    // Button "02" and ficha "10" are set before VerificaCruzamentos, which is why every month
    // finding expected below reads "…|02|10|…" in its second and third fields.
    e.BotaoPendencia = QStringLiteral("02");
    e.FichaPendencia = QStringLiteral("10");
    VerificaCruzamentos(e);
    // Only the button changes for the duplicate rules. That "03" is the second field of the
    // previous-quarter rows expected below (for example "001980|03|27|…").
    e.BotaoPendencia = QStringLiteral("03");
    // One call per group, "01" then "05" (the IRPJ and CSLL groups of the header comment), both
    // with type "2", the type anterior writes. The month's duplicates (001200, 001210) still come
    // out at 02|10, so they are not produced by these two calls.
    VerificaDuplicidades(e, QStringLiteral("01"), QStringLiteral("2"));
    VerificaDuplicidades(e, QStringLiteral("05"), QStringLiteral("2"));
    // conclui runs after all three rule calls, and LinhasErro is read only after it.
    e.conclui();
    return LinhasErro(banco);
}

// Both sides are sorted before comparing, so only the set of added rows is checked, not the order
// in which the rules wrote them.
QStringList ordenadas(QStringList linhas)
{
    linhas.sort();
    return linhas;
}

// Estabelecimento and CEI supply the CNPJ columns that reappear as the seventh field of a finding,
// as in "…|Junho / 2016|000262|".
const QVariantMap Estabelecimento{{"Nu_CNPJ_Estabelecimento", "000262"}};
const QVariantMap CEI{{"Nu_CNPJ_Incorporacao", "123456789012"}};
// Maio moves a debt to month "05" with its own period name. The expected rows show "Maio / 2016"
// where a finding is reported on such a debt and "Junho / 2016", the clean declaration's period,
// otherwise.
const QVariantMap Maio{{"In_Mes_Apuracao", "05"}, {"No_PA", "Maio / 2016"}};

// incorporacao builds Nu_CNPJ_Incorporacao with extra columns merged over it. The RET rows expect
// "11222333000343" for a debt given "000343", so the reported CNPJ is not the text inserted.
QVariantMap incorporacao(const QString& cnpj, const QVariantMap& outros = {})
{
    QVariantMap d{{"Nu_CNPJ_Incorporacao", cnpj}};
    d.insert(outros);
    return d;
}

} // namespace

// The data-driven slot runs the three rule calls in isolation through cruza.
// pelaVerificacaoCompleta runs the same rules inside the full VerificaPendencias pass.
class TstRegrasCruzamentos : public QObject {
    Q_OBJECT
private slots:
    void cruzamentos_data();
    void cruzamentos();
    void pelaVerificacaoCompleta();
};

// Each row gives columns to write on the clean DECLARACAO row, debts to add after the baseline
// IRPJ and CSLL estimates, and the rows the change should add to the baseline's empty result.
void TstRegrasCruzamentos::cruzamentos_data()
{
    QTest::addColumn<QVariantMap>("declaracao");
    QTest::addColumn<QVariantList>("debitos");
    QTest::addColumn<QStringList>("esperadas");

    const QVariantMap nada;
    const QVariantMap optanteSN{{"In_Optante_SN", true}};
    const QVariantMap optanteCPRB{{"In_PJ_Optante_CPRB", true}};

    // The same CPMF debt draws 001310 under qualification "05" and nothing under "01", so the rule
    // turns only on In_Qualificacao.
    QTest::newRow("CPMF outside qualification 01")
        << QVariantMap{{"In_Qualificacao", "05"}} << QVariantList{doMes("08", "538601")}
        << QStringList{"001310|02|10|08|538601|Junho / 2016||"};
    QTest::newRow("CPMF under qualification 01")
        << QVariantMap{{"In_Qualificacao", "01"}} << QVariantList{doMes("08", "538601")} << QStringList{};
    // On the clean declaration, 115002 draws 001320 and 115001 beside it draws nothing;
    // qualification "02" lets 115002 pass.
    QTest::newRow("IOF code the qualification excludes")
        << nada << QVariantList{doMes("04", "115002"), doMes("04", "115001")}
        << QStringList{"001320|02|10|04|115002|Junho / 2016||"};
    QTest::newRow("IOF code under qualification 02")
        << QVariantMap{{"In_Qualificacao", "02"}} << QVariantList{doMes("04", "115002")} << QStringList{};

    // With the baseline 236201, June holds two of the code and May two more. Still only one 001200
    // is expected, and it carries "Maio / 2016", so the rule reports once per code, not once per
    // period.
    QTest::newRow("IRPJ duplicated in two periods: one per code")
        << nada << QVariantList{doMes("01", "236201"), doMes("01", "236201", Maio), doMes("01", "236201", Maio)}
        << QStringList{"001200|02|10|01|236201|Maio / 2016||"};
    // The baseline 248401 plus the two added makes three equal CSLL debts, and a single 001210 is
    // expected.
    QTest::newRow("three equal CSLL debts: one 001210")
        << nada << QVariantList{doMes("05", "248401"), doMes("05", "248401")}
        << QStringList{"001210|02|10|05|248401|Junho / 2016||"};
    // Two equal 236208 debts marked In_Debito_SCP 1 on an SCP declaration draw neither 001200 nor
    // any SCP finding.
    QTest::newRow("SCP debts are not duplicates")
        << QVariantMap{{"In_PJ_SCP", true}}
        << QVariantList{doMes("01", "236208", {{"In_Debito_SCP", 1}}), doMes("01", "236208", {{"In_Debito_SCP", 1}})}
        << QStringList{};
    QTest::newRow("IRPJ 2605-01 with 2605-02")
        << nada << QVariantList{doMes("01", "260502"), doMes("01", "260501")}
        << QStringList{"001215|02|10|01|260501|Junho / 2016||", "001215|02|10|01|260502|Junho / 2016||"};
    // Repeating 260501 draws both the duplicate finding and the 001215 pair finding, each once,
    // although the code appears twice.
    QTest::newRow("IRPJ 2605-01 twice: duplicate and one 001215")
        << nada << QVariantList{doMes("01", "260501"), doMes("01", "260501")}
        << QStringList{"001200|02|10|01|260501|Junho / 2016||", "001215|02|10|01|260501|Junho / 2016||"};
    QTest::newRow("CSLL 2110 with 2372")
        << nada << QVariantList{doMes("05", "237201"), doMes("05", "211001")}
        << QStringList{"001215|02|10|05|211001|Junho / 2016||", "001215|02|10|05|237201|Junho / 2016||"};

    // 001201 is a declaration-level row: group "00" and every later field empty.
    QTest::newRow("Simples Nacional code without the option")
        << nada << QVariantList{doMes("01", "050701")} << QStringList{"001201|02|10|00||||"};
    // Of the five debts added for a Simples Nacional company, 050701 and 543401 draw nothing. The
    // other three and the baseline IRPJ and CSLL each draw 001340, and 001409 comes once at
    // declaration level.
    QTest::newRow("Simples Nacional company")
        << optanteSN
        << QVariantList{doMes("01", "050701"), doMes("06", "543401"), doMes("06", "810901"),
                        doMes("03", "066801", Estabelecimento), doMes("13", "299101", CEI)}
        << QStringList{"001409|02|10|00||||",
                       "001340|02|10|01|236201|Junho / 2016||",
                       "001340|02|10|05|248401|Junho / 2016||",
                       "001340|02|10|06|810901|Junho / 2016||",
                       "001340|02|10|03|066801|Junho / 2016|000262|",
                       "001340|02|10|13|299101|Junho / 2016|123456789012|"};
    // Compared with the row above, the CPRB debt 298504 draws no 001340 and 001409 is absent. The
    // baseline IRPJ and CSLL still draw 001340.
    QTest::newRow("Simples Nacional company with its CPRB debt")
        << optanteSN << QVariantList{doMes("13", "298504")}
        << QStringList{"001340|02|10|01|236201|Junho / 2016||", "001340|02|10|05|248401|Junho / 2016||"};
    // Without the CPRB option, 298501 and 298506 draw 001411 and 298504 draws nothing.
    QTest::newRow("CPRB debts without the option")
        << nada << QVariantList{doMes("13", "298501"), doMes("13", "298506", CEI), doMes("13", "298504")}
        << QStringList{"001411|02|10|13|298501|Junho / 2016||", "001411|02|10|13|298506|Junho / 2016|123456789012|"};
    // In_mofg moves the declaration's month. At "201506" the CPRB rule is silent; at "201512" it
    // fires and the finding carries "Dezembro / 2015".
    QTest::newRow("CPRB debt without the option before December 2015")
        << QVariantMap{{"In_mofg", "201506"}} << QVariantList{doMes("13", "298501")} << QStringList{};
    QTest::newRow("CPRB debt without the option in December 2015")
        << QVariantMap{{"In_mofg", "201512"}} << QVariantList{doMes("13", "298501")}
        << QStringList{"001411|02|10|13|298501|Dezembro / 2015||"};
    // With the option but only 298504, the finding is 001412. With no debt at all in January it is
    // 001410 instead, and 299101 satisfies the option.
    QTest::newRow("CPRB option without its debt")
        << optanteCPRB << QVariantList{doMes("13", "298504")} << QStringList{"001412|02|10|00||||"};
    QTest::newRow("CPRB option without its debt in January")
        << QVariantMap{{"In_PJ_Optante_CPRB", true}, {"In_mofg", "201601"}} << QVariantList{}
        << QStringList{"001410|02|10|00||||"};
    QTest::newRow("CPRB option with its debt") << optanteCPRB << QVariantList{doMes("13", "299101")} << QStringList{};

    QTest::newRow("PIS 6230 with 5979")
        << nada << QVariantList{doMes("06", "623001"), doMes("06", "597901")}
        << QStringList{"002730|02|10|06|597901|Junho / 2016||", "002730|02|10|06|623001|Junho / 2016||"};
    QTest::newRow("Cofins 6243 with 5960")
        << nada << QVariantList{doMes("07", "624301"), doMes("07", "596001")}
        << QStringList{"002720|02|10|07|596001|Junho / 2016||", "002720|02|10|07|624301|Junho / 2016||"};
    QTest::newRow("CSLL 6228 with 5987")
        << nada << QVariantList{doMes("05", "622801"), doMes("05", "598701")}
        << QStringList{"002710|02|10|05|598701|Junho / 2016||", "002710|02|10|05|622801|Junho / 2016||"};
    // Two 622801 debts on days 10 and 20 without 598701 draw nothing: neither the 002710 pair rule
    // nor a duplicate finding.
    QTest::newRow("CSLL 6228 twice alone")
        << nada
        << QVariantList{doMes("05", "622801", {{"In_Dia_Apuracao", "10"}}),
                        doMes("05", "622801", {{"In_Dia_Apuracao", "20"}})}
        << QStringList{};

    // A quarterly IRPJ beside the baseline monthly CSLL draws 001440 on both debts, the CSLL one
    // included.
    QTest::newRow("quarterly IRPJ with monthly CSLL")
        << nada << QVariantList{doMes("01", "022001", {{"In_Periodicidade", "T"}})}
        << QStringList{"001440|02|10|01|022001|Junho / 2016||", "001440|02|10|05|248401|Junho / 2016||"};
    QTest::newRow("quarterly IRPJ the periodicity rule leaves out")
        << nada
        << QVariantList{doMes("01", "023101", {{"In_Periodicidade", "T"}}),
                        doMes("01", "022004", {{"In_Periodicidade", "T"}}),
                        doMes("01", "022010", {{"In_Periodicidade", "T"}})}
        << QStringList{};

    // Three IPI debts of June, monthly and ten-day, draw 001220 each. The debt given "0002" is
    // reported with an empty CNPJ field.
    QTest::newRow("IPI monthly and ten-day of one month")
        << nada
        << QVariantList{doMes("03", "066801", Estabelecimento), doMes("03", "066802", Estabelecimento),
                        doMes("03", "102002", {{"Nu_CNPJ_Estabelecimento", "0002"}})}
        << QStringList{"001220|02|10|03|066801|Junho / 2016|000262|", "001220|02|10|03|066802|Junho / 2016|000262|",
                       "001220|02|10|03|102002|Junho / 2016||"};
    // Once the ten-day debt moves to May, the monthly and ten-day IPI no longer meet.
    QTest::newRow("IPI monthly and ten-day of different months")
        << nada << QVariantList{doMes("03", "066801", Estabelecimento), doMes("03", "066802", Maio)}
        << QStringList{};

    // Every SCP-marked debt draws 001430 when the declaration lacks the SCP answer. The
    // previous-quarter one is reported under button 03 but still ficha 10.
    QTest::newRow("SCP debts without the SCP answer")
        << nada
        << QVariantList{doMes("01", "236208", {{"In_Debito_SCP", 1}}),
                        anterior("01", "022008", {{"In_Debito_SCP", 1}}),
                        doMes("10", "409501", incorporacao("11222333000343", {{"In_Debito_SCP", 1}}))}
        << QStringList{"001430|02|10|01|236208|Junho / 2016||", "001430|03|10|01|022008|Junho / 2016||",
                       "001430|02|10|10|409501|Junho / 2016|11222333000343|"};
    QTest::newRow("SCP answer without SCP debts")
        << QVariantMap{{"In_PJ_SCP", true}} << QVariantList{} << QStringList{"001420|02|10|00||||"};

    // An inactive company draws 001345 on every month debt, baseline included, but not on the
    // previous-quarter 562501.
    QTest::newRow("inactive company")
        << QVariantMap{{"In_PJ_Inativa", true}}
        << QVariantList{doMes("03", "066801", Estabelecimento), doMes("13", "298504", CEI), anterior("01", "562501")}
        << QStringList{"001345|02|10|01|236201|Junho / 2016||", "001345|02|10|05|248401|Junho / 2016||",
                       "001345|02|10|03|066801|Junho / 2016|000262|",
                       "001345|02|10|13|298504|Junho / 2016|123456789012|"};

    // 409501 and 106801 draw 002757 each, and both rows show the same fourteen-digit
    // incorporation, although the second debt was given "000343".
    QTest::newRow("RET 4095-01 with 1068-01: 002757 twice")
        << nada
        << QVariantList{doMes("10", "409501", incorporacao("11222333000343")),
                        doMes("10", "106801", incorporacao("000343"))}
        << QStringList{"002757|02|10|10|106801|Junho / 2016|11222333000343|",
                       "002757|02|10|10|409501|Junho / 2016|11222333000343|"};
    QTest::newRow("RET 4095-01 with 4112-01")
        << nada
        << QVariantList{doMes("10", "409501", incorporacao("000343")), doMes("10", "411201", incorporacao("000343"))}
        << QStringList{"002756|02|10|10|411201|Junho / 2016|11222333000343|"};
    QTest::newRow("RET 1068-01 with 4112-02")
        << nada
        << QVariantList{doMes("10", "106801", incorporacao("000343")), doMes("10", "411202", incorporacao("000343"))}
        << QStringList{"002755|02|10|10|411202|Junho / 2016|11222333000343|"};
    // None of the RET pairs match once the debts differ in incorporation ("000343" against
    // "000424") or in month (the 411201 of May).
    QTest::newRow("RET of other incorporations and months")
        << nada
        << QVariantList{doMes("10", "409501", incorporacao("000343")), doMes("10", "106801", incorporacao("000424")),
                        doMes("10", "411201", incorporacao("000343", Maio))}
        << QStringList{};
    QTest::newRow("RET 1068-02 with variations 03")
        << nada
        << QVariantList{doMes("10", "411203", incorporacao("000343")), doMes("10", "106802"),
                        doMes("10", "411203", incorporacao("000424"))}
        << QStringList{"002758|02|10|10|106802|Junho / 2016||"};

    // Two equal previous-quarter IRPJ debts draw 001980 and 001990, both at 03|27 rather than the
    // 03 with ficha 10 used for month findings.
    QTest::newRow("previous-quarter IRPJ duplicated")
        << nada << QVariantList{anterior("01", "562501"), anterior("01", "562501")}
        << QStringList{"001980|03|27|01|562501|Junho / 2016||", "001990|03|27|01|562501|Junho / 2016||"};
    // 562502 pairs with 562501 in June, yet only 562501 draws 001990. The May 562502 adds nothing.
    QTest::newRow("previous-quarter IRPJ 5625-01 with 5625-02: only the first")
        << nada << QVariantList{anterior("01", "562502"), anterior("01", "562501"), anterior("01", "562502", Maio)}
        << QStringList{"001990|03|27|01|562501|Junho / 2016||"};
    QTest::newRow("previous-quarter CSLL 2372-01 with 2372-03")
        << nada << QVariantList{anterior("05", "237203"), anterior("05", "237201")}
        << QStringList{"001990|03|27|05|237201|Junho / 2016||", "001990|03|27|05|237203|Junho / 2016||"};
    QTest::newRow("previous-quarter CSLL duplicated")
        << nada << QVariantList{anterior("05", "237202"), anterior("05", "237202"), anterior("05", "237202")}
        << QStringList{"002000|03|27|05|237202|Junho / 2016||"};

    // Debt findings and declaration-level findings are mixed here. Since cruzamentos sorts both
    // sides, only the set of rows is compared.
    QTest::newRow("once-only findings after debt findings keep their own place")
        << QVariantMap{{"In_PJ_SCP", true}}
        << QVariantList{doMes("01", "236201"), doMes("01", "050701"), doMes("06", "623001"), doMes("06", "597901")}
        << QStringList{"001200|02|10|01|236201|Junho / 2016||", "001201|02|10|00||||",
                       "002730|02|10|06|597901|Junho / 2016||", "002730|02|10|06|623001|Junho / 2016||",
                       "001420|02|10|00||||"};
    // The previous-quarter SCP debt's 001430 is at button 03. The later month findings (001409,
    // 001340) remain at 02.
    QTest::newRow("month finding after a previous-quarter SCP debt stays in the month's folder")
        << optanteSN << QVariantList{anterior("01", "022008", {{"In_Debito_SCP", 1}})}
        << QStringList{"001430|03|10|01|022008|Junho / 2016||", "001409|02|10|00||||",
                       "001340|02|10|01|236201|Junho / 2016||", "001340|02|10|05|248401|Junho / 2016||"};
    // The stored values are a null code and period name, a four-digit code, month "13" with a null
    // establishment, a letter code with null periodicity, and a null previous-quarter code. Of all
    // these, only the null-code CPMF debt draws a finding, 001310 with empty code and period
    // fields.
    QTest::newRow("stored values out of shape")
        << nada
        << QVariantList{doMes("08", {}, {{"Co_Receita", QVariant()}, {"No_PA", QVariant()}}),
                        doMes("10", "1068", {{"Nu_CNPJ_Incorporacao", QVariant()}}),
                        doMes("03", "0", {{"In_Mes_Apuracao", "13"}, {"Nu_CNPJ_Estabelecimento", QVariant()}}),
                        doMes("13", "x", {{"In_Periodicidade", QVariant()}}),
                        anterior("05", {}, {{"Co_Receita", QVariant()}})}
        << QStringList{"001310|02|10|08||||"};
}

// The baseline run must be empty, which proves the clean declaration with its two estimates draws
// no cross or duplicate finding. Only what the change adds is then compared.
void TstRegrasCruzamentos::cruzamentos()
{
    QFETCH(QVariantMap, declaracao);
    QFETCH(QVariantList, debitos);
    QFETCH(QStringList, esperadas);

    BancoTeste bt;
    const qint64 id = InsereDeclaracaoLimpa(bt.banco());
    // These two estimates are the 236201 and 248401 that reappear in the Simples Nacional,
    // inactive and periodicity rows.
    insereDebitos(bt.banco(), id, {doMes("01", "236201"), doMes("05", "248401")});
    const QStringList antes = cruza(bt.banco(), id);
    QCOMPARE(antes, QStringList{});

    // AlteraLinha reports failure as a valid QSqlError. An empty map skips the call, leaving the
    // clean declaration untouched.
    if (!declaracao.isEmpty())
        QVERIFY(!AlteraLinha(bt.banco(), QStringLiteral("DECLARACAO"), declaracao, {{"Id_Declaracao", id}}).isValid());
    insereDebitos(bt.banco(), id, debitos);
    QCOMPARE(ordenadas(Acrescimos(antes, cruza(bt.banco(), id))), ordenadas(esperadas));
}

// Through the whole run: the month's rules at 02/10 after the month's debts,
// the previous quarter's at 03/27. Other families' rows are left aside.
void TstRegrasCruzamentos::pelaVerificacaoCompleta()
{
    BancoTeste bt;
    const qint64 id = InsereDeclaracaoLimpa(bt.banco());
    insereDebitos(bt.banco(), id, {doMes("01", "236201"), doMes("05", "248401")});
    // ProgressoNulo is passed where VerificaPendencias takes progress, and both runs share it.
    ProgressoNulo progresso;
    QVERIFY(VerificaPendencias(bt.banco(), id, progresso).concluida);
    const QStringList antes = LinhasErro(bt.banco());

    // The second 248401 duplicates the baseline CSLL (001210). 623001 with 597901 is the 002730
    // pair, and the two 562501 make the previous-quarter IRPJ duplicate (001980, 001990).
    insereDebitos(bt.banco(), id,
                  {doMes("05", "248401"), doMes("06", "623001"), doMes("06", "597901"), anterior("01", "562501"),
                   anterior("01", "562501")});
    QVERIFY(VerificaPendencias(bt.banco(), id, progresso).concluida);
    // The full run writes rows of other rule families too. Only rows whose first field, cut with
    // section at '|', is one of these four codes are kept.
    const QStringList codigos{"001210", "002730", "001980", "001990"};
    QStringList cruzadas;
    for (const QString& linha : Acrescimos(antes, LinhasErro(bt.banco())))
        if (codigos.contains(linha.section(u'|', 0, 0)))
            cruzadas << linha;
    QCOMPARE(ordenadas(cruzadas), ordenadas({"001210|02|10|05|248401|Junho / 2016||",
                                             "002730|02|10|06|597901|Junho / 2016||",
                                             "002730|02|10|06|623001|Junho / 2016||",
                                             "001980|03|27|01|562501|Junho / 2016||",
                                             "001990|03|27|01|562501|Junho / 2016||"}));
}

// The main needs no GUI application object. The moc include is required because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstRegrasCruzamentos)
#include "tst_regrascruzamentos.moc"
