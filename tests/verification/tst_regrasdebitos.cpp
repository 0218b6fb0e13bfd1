/*
 * Checks the per-debt rules of the verification by running the whole VerificaPendencias pass on a
 * clean declaration in a BancoTeste database and reading the ERRO rows back through LinhasErro.
 * Most cases verify once, change one debt or quota with AlteraLinha or ExcluiLinha, verify again
 * and compare only the rows Acrescimos reports as added, so each row shows what one change draws.
 * Expected rows are built with L in the shape code|button|ficha|group|code|period|CNPJ|quota.
 * MesSemQuintaSemana is also called directly through a prepared ExecucaoVerificacao and its
 * ContextoDebitos.
 */
#include "ApoioVerificacao.h"
#include "BancoTeste.h"
#include "ContextoDebitos.h"
#include "ExecucaoVerificacao.h"
#include "GravaLinha.h"
#include "Moeda.h"
#include "RegrasPeriodoDebito.h"
#include "VerificaPendencias.h"

#include <QTest>

namespace {

using Mapa = QVariantMap;

// Turns Brazilian-formatted text such as "5000,00" into the column value through Moeda::deTexto
// and paraColuna. The parse result is dereferenced at once, so only amounts written in that shape
// are passed.
QVariant reais(const char* valor)
{
    return Moeda::deTexto(QString::fromLatin1(valor))->paraColuna();
}

// One ERRO row as LinhasErro gives it.
QString L(const char* codigo, const char* pasta, const char* ficha, const char* grupo, const QString& receita = {},
          const QString& periodo = {}, const QString& cnpj = {}, const QString& quota = {})
{
    // Missing fields stay as empty strings, so the row always has eight fields. L("001965", "02",
    // "10", "00") gives "001965|02|10|00||||".
    return QStringList{QLatin1String(codigo), QLatin1String(pasta), QLatin1String(ficha), QLatin1String(grupo),
                       receita, periodo, cnpj, quota}
        .join('|');
}

// A run that does not conclude returns one "não concluída:" line with its message and SQL error.
// Any comparison against expected rows then fails and shows why.
QStringList verifica(const QSqlDatabase& banco, qint64 id)
{
    ProgressoNulo progresso;
    const ResultadoVerificacao r = VerificaPendencias(banco, id, progresso);
    if (!r.concluida)
        return {QStringLiteral("não concluída: ") + r.mensagem + r.erro.text()};
    return LinhasErro(banco);
}

// A debt given by its columns; "5.000,00" of the declaration's month unless
// they say otherwise.
qint64 insereDebito(const QSqlDatabase& banco, qint64 id, Mapa colunas)
{
    // take removes the three key columns, so only the remaining ones travel as extra columns. For
    // Irrf that leaves group "02", code "056101", an empty type that becomes "1", and colunas
    // holding just the default Va_Debito.
    const QString tipo = colunas.take(QStringLiteral("In_Tipo")).toString();
    const QString grupo = colunas.take(QStringLiteral("In_Grupo_Tributo")).toString();
    const QString receita = colunas.take(QStringLiteral("Co_Receita")).toString();
    // A map that already names Va_Debito, even as 0 or null, keeps its own value. Only a missing
    // key gets 5.000,00.
    if (!colunas.contains(QStringLiteral("Va_Debito")))
        colunas.insert(QStringLiteral("Va_Debito"), reais("5000,00"));
    return InsereDebitoLimpo(banco, id, tipo.isEmpty() ? QStringLiteral("1") : tipo, grupo, receita, colunas);
}

// An empty map writes nothing. A failing QVERIFY2 here returns only from altera, so the failure is
// recorded but the calling test goes on to verify.
void altera(const QSqlDatabase& banco, const QString& tabela, const Mapa& valores, const Mapa& chave)
{
    if (valores.isEmpty())
        return;
    const QSqlError erro = AlteraLinha(banco, tabela, valores, chave);
    QVERIFY2(!erro.isValid(), qPrintable(erro.text()));
}

const Mapa Irrf{{"In_Grupo_Tributo", "02"}, {"Co_Receita", "056101"}};
const Mapa Ipi{{"In_Grupo_Tributo", "03"}, {"Co_Receita", "066801"}, {"Nu_CNPJ_Estabelecimento", "000262"}};
// IrpjTrimestral carries its own month and quarter period name, which its findings report instead
// of Junho.
const Mapa IrpjTrimestral{{"In_Grupo_Tributo", "01"}, {"Co_Receita", "208901"}, {"In_Periodicidade", "T"},
                          {"In_Mes_Apuracao", "02"}, {"No_PA", "2º Trimestre / 2016"}};
const QString Junho = QStringLiteral("Junho / 2016");
const QString Trimestre2 = QStringLiteral("2º Trimestre / 2016");

// The previous-quarter CSLL in three quotas of 3.000,00 that verifies clean.
const Mapa Csll{{"In_Tipo", "2"},
                {"In_Grupo_Tributo", "05"},
                {"Co_Receita", "237201"},
                {"In_Periodicidade", "T"},
                {"In_Mes_Apuracao", "01"},
                {"In_Trimestre_Apuracao", "01"},
                {"No_PA", "1º Trimestre / 2016"},
                {"Nu_Qtd_Quotas", 3},
                {"Va_Debito", reais("9000,00")}};
const QString Trimestre1 = QStringLiteral("1º Trimestre / 2016");

// The quota rows repeat Csll's group, code, periodicity and month with year 2016, so they match
// the debt built from Csll. Only Nu_Quota differs.
qint64 insereQuota(const QSqlDatabase& banco, qint64 idDebito, const QString& numero)
{
    return InsereLinhaTeste(banco, QStringLiteral("QUOTA"),
                            {{"Id_Debito", idDebito},
                             {"In_Grupo_Tributo", "05"},
                             {"Co_Receita", "237201"},
                             {"In_Periodicidade", "T"},
                             {"In_Ano_Apuracao", "2016"},
                             {"In_Mes_Apuracao", "01"},
                             {"Nu_Quota", numero}});
}

} // namespace

// comparaMudanca and colunasMudanca sit outside the private slots, so QTest does not run them as
// tests. They are called from inside slots, where QFETCH reads the current data row.
class TstRegrasDebitos : public QObject {
    Q_OBJECT

    // A clean declaration (with declaracao applied) holding the debt; the
    // rows the verification adds once mudanca is applied to the debt.
    void comparaMudanca()
    {
        QFETCH(Mapa, declaracao);
        QFETCH(Mapa, debito);
        QFETCH(Mapa, mudanca);
        QFETCH(QStringList, esperado);
        BancoTeste bt;
        // The declaration columns are applied at insertion, so the baseline verification already
        // includes them and the comparison isolates the debt change.
        const qint64 id = InsereDeclaracaoLimpa(bt.banco(), declaracao);
        const qint64 idDebito = insereDebito(bt.banco(), id, debito);
        const QStringList antes = verifica(bt.banco(), id);
        const QSqlError erro = AlteraLinha(bt.banco(), QStringLiteral("DEBITO"), mudanca, {{"Id_Debito", idDebito}});
        // When the database refuses the new value and ValorQueSoOArquivoGuarda judges it one only
        // the file backend can store, the row is skipped rather than failed.
        if (ValorQueSoOArquivoGuarda(bt.banco(), erro))
            QSKIP("the server refuses this value; only the file can hold it");
        QVERIFY2(!erro.isValid(), qPrintable(erro.text()));
        // Unlike the cross-rule tests, this comparison is not sorted, so the order of the expected
        // rows is part of each case.
        QCOMPARE(Acrescimos(antes, verifica(bt.banco(), id)), esperado);
    }

    void colunasMudanca()
    {
        QTest::addColumn<Mapa>("declaracao");
        QTest::addColumn<Mapa>("debito");
        QTest::addColumn<Mapa>("mudanca");
        QTest::addColumn<QStringList>("esperado");
    }

private slots:
    // The clean declaration verifies empty. With IRRF, IPI and a quarterly IRPJ added, the only
    // row is the declaration-level 001965 at 02|10|00.
    void fixturaLimpaSoTemAvisoDeDebitos()
    {
        BancoTeste bt;
        const qint64 id = InsereDeclaracaoLimpa(bt.banco());
        QCOMPARE(verifica(bt.banco(), id), QStringList());
        insereDebito(bt.banco(), id, Irrf);
        insereDebito(bt.banco(), id, Ipi);
        // Its quarter in the month, day "00".
        insereDebito(bt.banco(), id, IrpjTrimestral);
        QCOMPARE(verifica(bt.banco(), id), QStringList{L("001965", "02", "10", "00")});
    }

    // Debts added to the clean declaration with its IRRF debt.
    void laco_data()
    {
        QTest::addColumn<Mapa>("declaracao");
        QTest::addColumn<QVariantList>("debitos");
        QTest::addColumn<QStringList>("esperado");
        const Mapa csllIgual{{"In_Tipo", "2"}, {"In_Grupo_Tributo", "05"}, {"Co_Receita", "237203"}};
        // Two equal previous-quarter CSLL 237203 debts in a May declaration draw 001965 and 990035
        // at button 03, and no duplicate finding.
        QTest::newRow("maio sem situação especial: um 990035, nenhuma duplicidade")
            << Mapa{{"In_mofg", "201605"}, {"Da_Periodo_Final", "3105"}} << QVariantList{csllIgual, csllIgual}
            << QStringList{L("001965", "03", "10", "00"), L("990035", "03", "20", "00")};
        QTest::newRow("soma acima do limite")
            << Mapa{}
            << QVariantList{Mapa{{"In_Grupo_Tributo", "02"}, {"Co_Receita", "058801"},
                                 {"Va_Debito", reais("999999999999,99")}}}
            << QStringList{L("990005", "02", "10", "00"), L("001451", "02", "10", "02", "058801", Junho)};
        // A null-group debt draws 990503 and ends the loop. The next debt's Va_Debito 0, which
        // alone draws 001450 (see saldoMes "zero"), then draws nothing.
        QTest::newRow("grupo nulo encerra o laço antes do débito seguinte")
            << Mapa{}
            << QVariantList{Mapa{{"In_Grupo_Tributo", QVariant()}, {"Co_Receita", "058801"}},
                            Mapa{{"In_Grupo_Tributo", "02"}, {"Co_Receita", "058801"}, {"Va_Debito", 0}}}
            << QStringList{L("990503", "02", "10", "00")};
        // With the period starting on day 15, the clean Csll draws 002610 at ficha 20 and 002130
        // with 002140 at ficha 27.
        QTest::newRow("trimestre anterior em período que não começa no dia 01")
            << Mapa{{"Da_Periodo_Inicial", "15"}} << QVariantList{Csll}
            << QStringList{L("001965", "03", "10", "00"), L("002610", "03", "20", "00"),
                           L("002130", "03", "27", "05", "237201", Trimestre1),
                           L("002140", "03", "27", "05", "237201", Trimestre1)};
    }
    // The IRRF debt is present in both runs, so each row's debts are judged beside it.
    void laco()
    {
        QFETCH(Mapa, declaracao);
        QFETCH(QVariantList, debitos);
        QFETCH(QStringList, esperado);
        BancoTeste bt;
        const qint64 id = InsereDeclaracaoLimpa(bt.banco(), declaracao);
        insereDebito(bt.banco(), id, Irrf);
        const QStringList antes = verifica(bt.banco(), id);
        for (const QVariant& debito : debitos)
            insereDebito(bt.banco(), id, debito.toMap());
        QCOMPARE(Acrescimos(antes, verifica(bt.banco(), id)), esperado);
    }

    // An int64 sum of these wraps back into the range.
    void somaQueTransbordaSessentaEQuatroBits()
    {
        BancoTeste bt;
        const qint64 id = InsereDeclaracaoLimpa(bt.banco());
        // The transaction wraps the 1845 inserts and is committed before verifying, so the
        // verification reads every one of them.
        bt.banco().transaction();
        for (int i = 0; i < 1845; ++i)
            insereDebito(bt.banco(), id,
                         {{"In_Grupo_Tributo", ""}, {"Co_Receita", "058801"}, {"Va_Debito", reais("999999999999,99")}});
        bt.banco().commit();
        const QStringList linhas = verifica(bt.banco(), id);
        QCOMPARE(linhas.count(L("990005", "02", "10", "00")), 1);
        QCOMPARE(linhas.count(L("990503", "02", "10", "00", {}, Junho)), 1845);
    }

    void cnpjDoDebito_data()
    {
        colunasMudanca();
        // ret is an SCP-2 RET debt with a six-digit incorporation, retScp1 an SCP-1 debt with a
        // full CNPJ, and cpss a CEI debt. The rows then change only the CNPJ column or the SCP
        // mark.
        const Mapa ret{{"In_Grupo_Tributo", "10"}, {"Co_Receita", "106801"}, {"In_Debito_SCP", 2},
                       {"Nu_CNPJ_Incorporacao", "000262"}};
        const Mapa retScp1{{"In_Grupo_Tributo", "10"}, {"Co_Receita", "106801"}, {"In_Debito_SCP", 1},
                           {"Nu_CNPJ_Incorporacao", "11444777000161"}};
        const Mapa cpss{{"In_Grupo_Tributo", "13"}, {"Co_Receita", "298506"},
                        {"Nu_CNPJ_Incorporacao", "123456789005"}};
        const Mapa semCPRB{{"In_PJ_Optante_CPRB", true}};
        // An empty establishment draws 001280 and 001290. A wrong check digit ("000263") draws
        // only 001280, reported with that number.
        QTest::newRow("IPI sem estabelecimento")
            << Mapa{} << Ipi << Mapa{{"Nu_CNPJ_Estabelecimento", ""}}
            << QStringList{L("001280", "02", "10", "03", "066801", Junho),
                           L("001290", "02", "10", "03", "066801", Junho)};
        QTest::newRow("IPI estabelecimento com DV errado")
            << Mapa{} << Ipi << Mapa{{"Nu_CNPJ_Estabelecimento", "000263"}}
            << QStringList{L("001280", "02", "10", "03", "066801", Junho, "000263")};
        QTest::newRow("RET SCP 2 sem incorporação")
            << Mapa{} << ret << Mapa{{"Nu_CNPJ_Incorporacao", ""}}
            << QStringList{L("000180", "02", "10", "10", "106801", Junho),
                           L("001290", "02", "10", "10", "106801", Junho)};
        // A full CNPJ of another root draws 000180 with the full number and 001745 with only its
        // last six digits.
        QTest::newRow("RET SCP 2 com CNPJ inteiro de outra raiz")
            << Mapa{} << ret << Mapa{{"Nu_CNPJ_Incorporacao", "11444777000161"}}
            << QStringList{L("000180", "02", "10", "10", "106801", Junho, "11444777000161"),
                           L("001745", "02", "10", "10", "106801", Junho, "000161")};
        QTest::newRow("RET SCP 2 igual ao declarante")
            << Mapa{} << ret << Mapa{{"Nu_CNPJ_Incorporacao", "000181"}}
            << QStringList{L("001455", "02", "10", "10", "106801", Junho, "000181")};
        QTest::newRow("RET sem SCP com incorporação")
            << Mapa{} << ret << Mapa{{"In_Debito_SCP", 0}}
            << QStringList{L("001290", "02", "10", "10", "106801", Junho, "000262")};
        // These two cases run on an SCP declaration so the SCP-1 debt is clean at baseline. Only
        // the incorporation's shape then changes.
        QTest::newRow("RET SCP 1 com a raiz do declarante")
            << Mapa{{"In_PJ_SCP", true}} << retScp1 << Mapa{{"Nu_CNPJ_Incorporacao", "11222333000262"}}
            << QStringList{L("001746", "02", "10", "10", "106801", Junho, "11222333000262")};
        QTest::newRow("RET SCP 1 de 6 dígitos")
            << Mapa{{"In_PJ_SCP", true}} << retScp1 << Mapa{{"Nu_CNPJ_Incorporacao", "000262"}}
            << QStringList{L("000180", "02", "10", "10", "106801", Junho, "000262")};
        // A null CEI draws 000255 with an empty CNPJ field. An invalid one draws 000185 reporting
        // the number given.
        QTest::newRow("CPSS sem CEI") << semCPRB << cpss << Mapa{{"Nu_CNPJ_Incorporacao", QVariant()}}
                                      << QStringList{L("000255", "02", "10", "13", "298506", Junho)};
        QTest::newRow("CPSS CEI inválido")
            << semCPRB << cpss << Mapa{{"Nu_CNPJ_Incorporacao", "123456789006"}}
            << QStringList{L("000185", "02", "10", "13", "298506", Junho, "123456789006")};
    }
    void cnpjDoDebito() { comparaMudanca(); }

    void grupoEReceita_data()
    {
        colunasMudanca();
        // Such a debt gets a place of its own, not the previous debt's.
        QTest::newRow("grupo vazio") << Mapa{} << Irrf << Mapa{{"In_Grupo_Tributo", ""}}
                                     << QStringList{L("990503", "02", "10", "00", {}, Junho)};
        QTest::newRow("grupo inexistente") << Mapa{} << Irrf << Mapa{{"In_Grupo_Tributo", "99"}}
                                           << QStringList{L("990504", "02", "10", "00", "056101", Junho)};
        // With the code null, 0,50 still draws the 001465 balance finding beside 001560, both with
        // group "00" and an empty code field.
        QTest::newRow("código vazio: o saldo ainda é verificado")
            << Mapa{} << Irrf << Mapa{{"Co_Receita", QVariant()}, {"Va_Debito", reais("0,50")}}
            << QStringList{L("001465", "02", "10", "00", {}, Junho), L("001560", "02", "10", "00", {}, Junho)};
    }
    void grupoEReceita() { comparaMudanca(); }

    void periodo_data()
    {
        colunasMudanca();
        // A weekly IRRF of week 04. Changing the day to 05 asks for a fifth week, which draws
        // 001240 in exactly the months mesSemQuintaSemana_data marks semQuinta true.
        const Mapa semanal{{"In_Grupo_Tributo", "02"}, {"Co_Receita", "091601"}, {"In_Periodicidade", "S"},
                           {"In_Dia_Apuracao", "04"}};
        const Mapa fevereiro2020{{"In_mofg", "202002"}, {"Da_Periodo_Final", "2902"}};
        const Mapa fevereiro2014{{"In_mofg", "201402"}, {"Da_Periodo_Final", "2802"}};
        const Mapa quinta{{"In_Dia_Apuracao", "05"}};
        QTest::newRow("5ª semana de junho de 2016 (quarta-feira)")
            << Mapa{} << semanal << quinta << QStringList{L("001240", "02", "10", "02", "091601", Junho)};
        QTest::newRow("5ª semana de fevereiro de 2020 (sábado, bissexto)")
            << fevereiro2020 << semanal << quinta
            << QStringList{L("001240", "02", "10", "02", "091601", "Fevereiro / 2020")};
        QTest::newRow("5ª semana de fevereiro de 2014 (sábado): nada") << fevereiro2014 << semanal << quinta
                                                                       << QStringList();
        // Month "13" or letters in the year leave the date unreadable, and no period finding is
        // drawn.
        QTest::newRow("mês 13: nada")
            << Mapa{} << semanal << Mapa{{"In_Dia_Apuracao", "05"}, {"In_Mes_Apuracao", "13"}}
                                      << QStringList();
        QTest::newRow("ano com letras: nada")
            << Mapa{} << semanal << Mapa{{"In_Dia_Apuracao", "05"}, {"In_Ano_Apuracao", "20a6"}} << QStringList();
        // A weekly debt with no day draws 001230 twice, while a monthly or quarterly debt given a
        // day draws it once.
        QTest::newRow("semanal sem dia")
            << Mapa{} << semanal << Mapa{{"In_Dia_Apuracao", QVariant()}}
            << QStringList(2, L("001230", "02", "10", "02", "091601", Junho));
        QTest::newRow("mensal com dia") << Mapa{} << Irrf << Mapa{{"In_Dia_Apuracao", "01"}}
                                        << QStringList{L("001230", "02", "10", "02", "056101", Junho)};
        QTest::newRow("trimestral com dia") << Mapa{} << IrpjTrimestral << Mapa{{"In_Dia_Apuracao", "01"}}
                                            << QStringList{L("001230", "02", "10", "01", "208901", Trimestre2)};
        QTest::newRow("periodicidade diferente da do código")
            << Mapa{} << Irrf << Mapa{{"In_Periodicidade", "T"}}
            << QStringList{L("001300", "02", "10", "02", "056101", Junho)};

        const Mapa diario{{"In_Grupo_Tributo", "02"}, {"Co_Receita", "805301"}, {"In_Periodicidade", "D"},
                          {"In_Dia_Apuracao", "10"}, {"No_PA", "10º Dia / Junho / 2016"}};
        // Day 31 of June draws 001230 and 001260. A day inside June but after a period ending on
        // 20/06 draws only 001260.
        QTest::newRow("dia 31 de junho")
            << Mapa{} << diario << Mapa{{"In_Dia_Apuracao", "31"}}
            << QStringList{L("001230", "02", "10", "02", "805301", "10º Dia / Junho / 2016"),
                           L("001260", "02", "10", "02", "805301", "10º Dia / Junho / 2016")};
        QTest::newRow("dia depois do fim do período")
            << Mapa{{"Da_Periodo_Final", "2006"}} << diario
            << Mapa{{"In_Dia_Apuracao", "21"}}
            << QStringList{L("001260", "02", "10", "02", "805301", "10º Dia / Junho / 2016")};
        const Mapa decendial{{"In_Grupo_Tributo", "02"}, {"Co_Receita", "042201"}, {"In_Periodicidade", "X"},
                             {"In_Dia_Apuracao", "02"}, {"No_PA", "2º Decêndio / Junho / 2016"}};
        // A first ten-day part before a period starting on the 15th, or a second fortnight after
        // one ending on the 15th, draws 001260 alone.
        QTest::newRow("decêndio antes do início do período")
            << Mapa{{"Da_Periodo_Inicial", "15"}} << decendial << Mapa{{"In_Dia_Apuracao", "01"}}
            << QStringList{L("001260", "02", "10", "02", "042201", "2º Decêndio / Junho / 2016")};
        const Mapa quinzenal{{"In_Grupo_Tributo", "02"}, {"Co_Receita", "938501"}, {"In_Periodicidade", "Q"},
                             {"In_Dia_Apuracao", "01"}, {"No_PA", "1ª Quinzena / Junho / 2016"}};
        QTest::newRow("quinzena depois do fim do período")
            << Mapa{{"Da_Periodo_Final", "1506"}} << quinzenal << Mapa{{"In_Dia_Apuracao", "02"}}
            << QStringList{L("001260", "02", "10", "02", "938501", "1ª Quinzena / Junho / 2016")};
    }
    void periodo() { comparaMudanca(); }

    // Each row gives a first-of-month date text, whether the month lacks a fifth week, and the
    // name expected in ProximoMesPendencia. Month "13" and letters give false and an empty name.
    void mesSemQuintaSemana_data()
    {
        QTest::addColumn<QString>("primeiroDia");
        QTest::addColumn<bool>("semQuinta");
        QTest::addColumn<QString>("proximoMes");
        QTest::newRow("fevereiro de 2020, sábado bissexto") << "2020-02-01" << true << "Março";
        QTest::newRow("fevereiro de 2014, sábado") << "2014-02-01" << false << "Março";
        QTest::newRow("quarta-feira") << "2016-06-01" << true << "Julho";
        QTest::newRow("quinta-feira em mês de 30 dias") << "2016-09-01" << true << "Outubro";
        QTest::newRow("quinta-feira em mês de 31 dias") << "2016-12-01" << false << "Janeiro";
        QTest::newRow("sexta-feira em fevereiro") << "2019-02-01" << true << "Março";
        QTest::newRow("sexta-feira em janeiro") << "2016-01-01" << false << "Fevereiro";
        QTest::newRow("mês 13") << "2016-13-01" << false << "";
        QTest::newRow("letras") << "20a6-02-01" << false << "";
    }
    // The context needs a prepared ExecucaoVerificacao. The second QTEST checks that the call
    // leaves the following month's name in e.ProximoMesPendencia, "Janeiro" after December.
    void mesSemQuintaSemana()
    {
        QFETCH(QString, primeiroDia);
        BancoTeste bt;
        ExecucaoVerificacao e(bt.banco(), InsereDeclaracaoLimpa(bt.banco()));
        QVERIFY(e.prepara());
        ContextoDebitos c(e);
        QTEST(MesSemQuintaSemana(c, primeiroDia), "semQuinta");
        QTEST(e.ProximoMesPendencia, "proximoMes");
    }

    void receita_data()
    {
        colunasMudanca();
        const Mapa pis{{"In_Grupo_Tributo", "06"}, {"Co_Receita", "086801"}};
        const Mapa cofins{{"In_Grupo_Tributo", "07"}, {"Co_Receita", "184001"}};
        const Mapa irpjMensal{{"In_Grupo_Tributo", "01"}, {"Co_Receita", "023101"}};
        Mapa irpjReal = IrpjTrimestral;
        irpjReal.insert("Co_Receita", "022001");
        const Mapa qualificacao01{{"In_Qualificacao", "01"}};
        // Under qualification 01 with regime "1", 810901 draws 001330 and 002800. On an SCP
        // declaration, as an SCP debt, it draws nothing.
        QTest::newRow("8109 com qualificação 01 e regime não cumulativo")
            << Mapa{{"In_Qualificacao", "01"}, {"In_Regime_Apuracao_PisPasep_Cofins", "1"}} << pis
            << Mapa{{"Co_Receita", "810901"}}
            << QStringList{L("001330", "02", "10", "06", "810901", Junho),
                           L("002800", "02", "10", "06", "810901", Junho)};
        QTest::newRow("8109 de SCP: nada") << Mapa{{"In_Qualificacao", "01"}, {"In_PJ_SCP", true}} << pis
                                           << Mapa{{"Co_Receita", "810901"}, {"In_Debito_SCP", 1}} << QStringList();
        QTest::newRow("4574 com qualificação 07")
            << Mapa{} << pis << Mapa{{"Co_Receita", "457401"}}
            << QStringList{L("001330", "02", "10", "06", "457401", Junho)};
        QTest::newRow("6912 na forma imune")
            << Mapa{{"In_Forma_Tributacao", "4"}} << pis << Mapa{{"Co_Receita", "691201"}}
            << QStringList{L("002830", "02", "10", "06", "691201", Junho),
                           L("002840", "02", "10", "06", "691201", Junho)};
        QTest::newRow("5856 no presumido com qualificação 01")
            << qualificacao01 << cofins << Mapa{{"Co_Receita", "585601"}}
            << QStringList{L("001330", "02", "10", "07", "585601", Junho),
                           L("002830", "02", "10", "07", "585601", Junho)};
        QTest::newRow("5856 no regime cumulativo")
            << Mapa{{"In_Forma_Tributacao", "0"}, {"In_Regime_Apuracao_PisPasep_Cofins", "2"}} << cofins
            << Mapa{{"Co_Receita", "585601"}} << QStringList{L("002810", "02", "10", "07", "585601", Junho)};
        QTest::newRow("7987 com qualificação 07")
            << Mapa{} << cofins << Mapa{{"Co_Receita", "798701"}}
            << QStringList{L("001330", "02", "10", "07", "798701", Junho)};
        QTest::newRow("IPI de banco")
            << qualificacao01 << Irrf
            << Mapa{{"In_Grupo_Tributo", "03"}, {"Co_Receita", "066801"}, {"Nu_CNPJ_Estabelecimento", "000262"}}
            << QStringList{L("001330", "02", "10", "03", "066801", Junho, "000262")};
        // The debt keeps IrpjTrimestral's period name, so 001350 reports "2º Trimestre / 2016"
        // although the declaration is set to March.
        QTest::newRow("2089-02 no primeiro trimestre")
            << Mapa{{"In_mofg", "201603"}, {"Da_Periodo_Final", "3103"}} << IrpjTrimestral
            << Mapa{{"Co_Receita", "208902"}} << QStringList{L("001350", "02", "10", "01", "208902", Trimestre2)};
        QTest::newRow("2362-02 em janeiro, período desde o dia 01")
            << Mapa{{"In_mofg", "201601"}, {"Da_Periodo_Final", "3101"}, {"In_Forma_Tributacao", "1"}} << irpjMensal
            << Mapa{{"Co_Receita", "236202"}} << QStringList{L("001360", "02", "10", "01", "236202", "Janeiro / 2016")};
        QTest::newRow("ajuste anual fora de março")
            << Mapa{} << Mapa{{"In_Grupo_Tributo", "01"}, {"Co_Receita", "245610"}, {"In_Periodicidade", "A"},
                              {"In_Ano_Apuracao", "2015"}, {"In_Mes_Apuracao", "00"}, {"No_PA", "2015"}}
            << Mapa{{"Co_Receita", "245601"}} << QStringList{L("001370", "02", "10", "01", "245601", "2015")};
        QTest::newRow("IRPJ de lucro real no presumido")
            << Mapa{} << irpjMensal << Mapa{{"Co_Receita", "599301"}}
            << QStringList{L("001380", "02", "10", "01", "599301", Junho)};
        QTest::newRow("CSLL de lucro real no presumido, qualificação 07")
            << Mapa{} << Mapa{{"In_Grupo_Tributo", "05"}, {"Co_Receita", "748501"}} << Mapa{{"Co_Receita", "246901"}}
            << QStringList{L("001330", "02", "10", "05", "246901", Junho),
                           L("001380", "02", "10", "05", "246901", Junho)};
        // With the year moved to 2015, the CSLL change draws only 001380. The 001330 of the row
        // above no longer comes.
        QTest::newRow("CSLL de lucro real de outro ano: só a forma")
            << Mapa{} << Mapa{{"In_Grupo_Tributo", "05"}, {"Co_Receita", "748501"}, {"In_Ano_Apuracao", "2015"}}
            << Mapa{{"Co_Receita", "246901"}} << QStringList{L("001380", "02", "10", "05", "246901", Junho)};
        QTest::newRow("variação 10 no próprio trimestre")
            << Mapa{{"In_mofg", "201604"}, {"Da_Periodo_Final", "3004"}, {"In_Forma_Tributacao", "0"}} << irpjReal
            << Mapa{{"Co_Receita", "022010"}} << QStringList{L("001448", "02", "10", "01", "022010", Trimestre2)};
        QTest::newRow("compensações do IOF fora do limite")
            << Mapa{}
            << Mapa{{"In_Grupo_Tributo", "09"}, {"Co_Receita", "804701"}, {"Nu_CNPJ_Estabelecimento", "000262"}}
            << Mapa{{"Va_Compensacao_Sem_Darf", reais("999999999999,99")}, {"Va_Exigibilidade_Suspensa", reais("0,01")}}
            << QStringList{L("000010", "02", "10", "09", "804701", Junho, "000262"),
                           L("000010", "02", "17", "09", "804701", Junho, "000262"),
                           L("001950", "02", "17", "09", "804701", Junho, "000262")};
    }
    void receita() { comparaMudanca(); }

    void saldoMes_data()
    {
        colunasMudanca();
        // Zero and letters in the value both draw 001450. 0,50 draws 001465, and 5,00 draws 001460
        // unless a 5,00 DARF payment settles it.
        QTest::newRow("zero") << Mapa{} << Irrf << Mapa{{"Va_Debito", 0}}
                              << QStringList{L("001450", "02", "10", "02", "056101", Junho)};
        QTest::newRow("letras no valor") << Mapa{} << Irrf << Mapa{{"Va_Debito", "abc"}}
                                         << QStringList{L("001450", "02", "10", "02", "056101", Junho)};
        QTest::newRow("0,50") << Mapa{} << Irrf << Mapa{{"Va_Debito", reais("0,50")}}
                              << QStringList{L("001465", "02", "10", "02", "056101", Junho)};
        QTest::newRow("5,00 com saldo") << Mapa{} << Irrf << Mapa{{"Va_Debito", reais("5,00")}}
                                        << QStringList{L("001460", "02", "10", "02", "056101", Junho)};
        QTest::newRow("5,00 pago") << Mapa{} << Irrf
                                   << Mapa{{"Va_Debito", reais("5,00")}, {"Va_Pagamentos_DARF", reais("5,00")}}
                                   << QStringList();
        QTest::newRow("1.000.000,01") << Mapa{} << Irrf << Mapa{{"Va_Debito", reais("1000000,01")}}
                                      << QStringList{L("001451", "02", "10", "02", "056101", Junho)};
        // Credits of 5.001,01 against the 5.000,00 debt are 1,01 above and draw 001950. At
        // 5.001,00 the excess is 1,00 and nothing is drawn.
        QTest::newRow("créditos 1,01 acima do débito")
            << Mapa{} << Irrf << Mapa{{"Va_Pagamentos_DARF", reais("5001,01")}}
            << QStringList{L("001950", "02", "17", "02", "056101", Junho)};
        QTest::newRow("créditos 1,00 acima do débito: nada")
            << Mapa{} << Irrf << Mapa{{"Va_Pagamentos_DARF", reais("5001,00")}} << QStringList();
        QTest::newRow("créditos fora do limite")
            << Mapa{} << Irrf
            << Mapa{{"Va_Compensacao_Sem_Darf", reais("999999999999,99")}, {"Va_Pagamentos_DARF", reais("1,00")}}
            << QStringList{L("000010", "02", "17", "02", "056101", Junho),
                           L("001950", "02", "17", "02", "056101", Junho)};
        // Balance in quotas draws 001535. With the debt at 1.500,00 it draws 001540 and 002395
        // instead.
        QTest::newRow("saldo em quotas") << Mapa{} << IrpjTrimestral << Mapa{{"In_saldo_quotas", true}}
                                         << QStringList{L("001535", "02", "17", "01", "208901", Trimestre2)};
        QTest::newRow("saldo em quotas abaixo de 2.000,00")
            << Mapa{} << IrpjTrimestral << Mapa{{"In_saldo_quotas", true}, {"Va_Debito", reais("1500,00")}}
            << QStringList{L("001540", "02", "10", "01", "208901", Trimestre2),
                           L("002395", "02", "17", "01", "208901", Trimestre2)};
    }
    void saldoMes() { comparaMudanca(); }

    // The balance rules run after the credit families, which tell whether
    // the debt has credits.
    void saldoEmQuotasComPagamento()
    {
        BancoTeste bt;
        const qint64 id = InsereDeclaracaoLimpa(bt.banco());
        Mapa debito = IrpjTrimestral;
        debito.insert("In_saldo_quotas", true);
        const qint64 idDebito = insereDebito(bt.banco(), id, debito);
        // The DARF row points at the debt through Id_Debito. Only containment of 001530 is
        // checked, not the full row list.
        InsereLinhaTeste(bt.banco(), QStringLiteral("PAGAMENTO_COM_DARF"),
                         {{"Id_Debito", idDebito},
                          {"Da_Periodo_Apuracao", "30062016"},
                          {"Nu_CNPJ_DARF", "11222333000181"},
                          {"Co_Receita", "2089"},
                          {"Da_Vencimento", "29072016"},
                          {"Va_Principal", reais("1000,00")},
                          {"Va_Pago_Debito", reais("1000,00")}});
        QVERIFY(verifica(bt.banco(), id).contains(L("001530", "02", "10", "01", "208901", Trimestre2)));
    }

    // The previous-quarter CSLL in three quotas with base applied; mudanca
    // on the debt, quota2 on its second quota ("excluir" deletes it,
    // "excluirTodas" all).
    void trimestreAnterior_data()
    {
        QTest::addColumn<Mapa>("base");
        QTest::addColumn<Mapa>("mudanca");
        QTest::addColumn<Mapa>("quota2");
        QTest::addColumn<QStringList>("esperado");
        // Every previous-quarter row shares button 03, group 05, Trimestre1 and an empty CNPJ.
        // Only code, ficha, code of receipt and quota vary.
        const auto l = [](const char* codigo, const char* ficha, const char* receita = "237201",
                          const QString& quota = {}) {
            return L(codigo, "03", ficha, "05", QLatin1String(receita), Trimestre1, {}, quota);
        };
        // The code's rules hold for debts without SCP.
        const Mapa lucroReal{{"Co_Receita", "203001"}, {"In_Debito_SCP", 1}};
        // lucroReal is marked SCP 1, so the baseline is clean; each row's mudanca clears the mark.
        // With the year moved to 2015, clearing it draws nothing.
        Mapa lucroRealDeOutroAno = lucroReal;
        lucroRealDeOutroAno.insert("In_Ano_Apuracao", "2015");
        QTest::newRow("código do lucro real no presumido, qualificação 07")
            << lucroReal << Mapa{{"In_Debito_SCP", 0}} << Mapa{}
            << QStringList{l("002050", "20", "203001"), l("002680", "20", "203001")};
        QTest::newRow("código do lucro real de outro ano: nada")
            << lucroRealDeOutroAno << Mapa{{"In_Debito_SCP", 0}} << Mapa{} << QStringList();
        QTest::newRow("zero") << Mapa{} << Mapa{{"Va_Debito", 0}} << Mapa{}
            << QStringList{l("001450", "20"), l("002260", "26")};
        QTest::newRow("1.500,00") << Mapa{} << Mapa{{"Va_Debito", reais("1500,00")}} << Mapa{}
                                  << QStringList{l("002040", "20"), l("002260", "26")};
        QTest::newRow("1.000.000,01") << Mapa{} << Mapa{{"Va_Debito", reais("1000000,01")}} << Mapa{}
                                      << QStringList{l("001451", "20")};
        // 2.400,00 over three quotas is 800,00 per quota, under 1.000,00, and draws 002110 alone.
        // 1.500,00 (500,00 each) draws 002040 with 002260 instead.
        QTest::newRow("quota abaixo de 1.000,00") << Mapa{} << Mapa{{"Va_Debito", reais("2400,00")}} << Mapa{}
                                                  << QStringList{l("002110", "26")};
        QTest::newRow("créditos acima do débito")
            << Mapa{} << Mapa{{"Va_Pagamentos_DARF", reais("10000,00")}} << Mapa{}
            << QStringList{l("001945", "26"), l("002260", "26"), l("001945", "27"), l("001950", "28")};
        QTest::newRow("créditos fora do limite")
            << Mapa{}
            << Mapa{{"Va_Pagamentos_DARF", reais("999999999999,99")}, {"Va_Exigibilidade_Suspensa", reais("0,01")}}
            << Mapa{}
            << QStringList{l("001945", "26"), l("002260", "26"), l("000010", "27"), l("001945", "27"),
                           l("001950", "28")};
        // Declaring two quotas while three quota rows exist draws 002140. A null or four-quota
        // count draws 002670 besides.
        QTest::newRow("quotas informadas a mais") << Mapa{} << Mapa{{"Nu_Qtd_Quotas", 2}} << Mapa{}
            << QStringList{l("002140", "27")};
        QTest::newRow("número de quotas nulo")
            << Mapa{} << Mapa{{"Nu_Qtd_Quotas", QVariant()}} << Mapa{}
            << QStringList{l("002140", "27"), l("002670", "27")};
        QTest::newRow("quatro quotas")
            << Mapa{} << Mapa{{"Nu_Qtd_Quotas", 4}} << Mapa{} << QStringList{l("002140", "27"), l("002670", "27")};
        // With two quotas declared and the second row deleted, quotas 1 and 3 remain. The count
        // now matches, so only 002660 is drawn.
        QTest::newRow("quota 3 em débito de duas") << Mapa{} << Mapa{{"Nu_Qtd_Quotas", 2}} << Mapa{{"excluir", true}}
                                                   << QStringList{l("002660", "27")};
        QTest::newRow("sem quotas nem créditos") << Mapa{} << Mapa{} << Mapa{{"excluirTodas", true}}
                                                 << QStringList{l("002130", "27"), l("002140", "27")};
        // Quota 2's own credits of 3.000,01 exceed the 3.000,00 quota and draw 002280 with "2" in
        // the quota field. Exactly 3.000,00 draws nothing.
        QTest::newRow("créditos da quota 2 acima do valor da quota")
            << Mapa{} << Mapa{} << Mapa{{"Va_Pagamentos_DARF", reais("3000,01")}}
            << QStringList{l("002280", "27", "237201", "2")};
        QTest::newRow("créditos da quota 2 iguais ao valor da quota: nada")
            << Mapa{} << Mapa{} << Mapa{{"Va_Compensacao_Com_Darf", reais("3000,00")}} << QStringList();
    }
    void trimestreAnterior()
    {
        QFETCH(Mapa, base);
        QFETCH(Mapa, mudanca);
        QFETCH(Mapa, quota2);
        QFETCH(QStringList, esperado);
        BancoTeste bt;
        const qint64 id = InsereDeclaracaoLimpa(bt.banco());
        Mapa debito = Csll;
        debito.insert(base);
        // base is merged over Csll before insertion, so it shapes the baseline. mudanca is applied
        // only after the first verification.
        const qint64 idDebito = insereDebito(bt.banco(), id, debito);
        QList<qint64> quotas;
        // quotas keeps the ids in insertion order, so quotas[1] is the second quota, the one
        // quota2 changes or deletes.
        for (const char* numero : {"1", "2", "3"})
            quotas << insereQuota(bt.banco(), idDebito, QLatin1String(numero));
        const QStringList antes = verifica(bt.banco(), id);
        altera(bt.banco(), QStringLiteral("DEBITO"), mudanca, {{"Id_Debito", idDebito}});
        // ExcluiLinha reports failure as a valid QSqlError. "excluirTodas" deletes by debt id,
        // every quota of it, while "excluir" deletes by the second quota's id.
        if (quota2.contains(QStringLiteral("excluirTodas")))
            QVERIFY(!ExcluiLinha(bt.banco(), QStringLiteral("QUOTA"), {{"Id_Debito", idDebito}}).isValid());
        else if (quota2.contains(QStringLiteral("excluir")))
            QVERIFY(!ExcluiLinha(bt.banco(), QStringLiteral("QUOTA"), {{"Id_Quota", quotas[1]}}).isValid());
        else
            altera(bt.banco(), QStringLiteral("QUOTA"), quota2, {{"Id_Quota", quotas[1]}});
        QCOMPARE(Acrescimos(antes, verifica(bt.banco(), id)), esperado);
    }
};

// As in the cross-rule test, no GUI application is needed, and the moc include serves the Q_OBJECT
// class declared in this file.
QTEST_GUILESS_MAIN(TstRegrasDebitos)
#include "tst_regrasdebitos.moc"
