/*
 * Exercises Critica_Chave_TXT, the key check of the sheet records, in three ways. chave() and
 * argumentos() build a Contexto, load the import dictionary into its state, and set a synthetic
 * R01 from a Declaracao along with the current debt and quota. They then check one record
 * assembled by Registro and read the findings left in estado.Erros. arquivosDefeituosos() instead
 * spoils one record of the full fixture file, runs LerDisquete on it and reads the ERRO table,
 * also checking that no DECLARACAO row is added.
 */
#include "ArquivosImportacao.h"
#include "BancoTeste.h"
#include "CriticaChaveTXT.h"
#include "DeclaracaoTeste.h"
#include "DicionarioImportacao.h"
#include "Importacao.h"
#include "LerDisquete.h"
#include "Mensagens.h"

#include <QDate>
#include <QSqlQuery>
#include <QTest>

// The key checks of the sheet records, on a run context built from an R01 of
// the declarant 11.222.333/0001-81, and on whole files whose key was spoiled.
class TstCriticaChave : public QObject {
    Q_OBJECT

    struct Contexto {
        // Members are built in declaration order. bt, tela and apresentador must therefore come
        // before mensagens, and every object that imp takes must come before imp; reordering them
        // would hand over objects that are not yet built.
        BancoTeste bt;
        EstadoTela tela;
        ApresentadorTeste apresentador;
        Mensageiro mensagens{bt.banco(), bt.caminho(), tela, apresentador};
        EstadoImportacao estado;
        // An import file with an empty name; here the records are passed straight to the check.
        ArquivoImportacao arquivo{QString()};
        ObservadorImportacao observador;
        Importacao imp{bt.banco(), mensagens, estado, arquivo, observador};
    };

private slots:
    void chave_data();
    void chave();
    void argumentos_data();
    void argumentos();
    void arquivosDefeituosos_data();
    void arquivosDefeituosos();
};

namespace {

// The declarant, whose root 11222333 also appears with establishment 0002-62 in the rows below.
const QString Declarante = QStringLiteral("11222333000181");

// "AAAAMM S AAAAMMDD": the declaration's month, special situation and event.
struct Declaracao {
    QString mofg;
    QString situacao;
    QString evento;

    // Splits on spaces. A bare month such as 201606 gets the default situation 0 and the event
    // 00000000.
    static Declaracao de(const QString& texto)
    {
        const QStringList p = texto.split(' ');
        return {p[0], p.value(1, QStringLiteral("0")), p.value(2, QStringLiteral("00000000"))};
    }
    // R01 up to its period: the period ends at the event in a special
    // situation, else at the month's end.
    QString r01() const
    {
        // For 201606 in the normal situation fim is 3006, because June has 30 days. For "202411 1
        // 20241115" it is 1511: the day and then the month of the event.
        const QString mes = mofg.mid(4, 2);
        const QDate primeiro(mofg.left(4).toInt(), mes.toInt(), 1);
        const QString fim = situacao == QLatin1String("0")
            ? QString::number(primeiro.daysInMonth()) + mes
            : evento.right(2) + evento.mid(4, 2);
        // The identification fills positions 4 to 32 (14 + 6 + 1 + 8), so the period starts at
        // position 33 as 01MM followed by fim. The R01 for 201606 therefore ends in 01063006.
        return QStringLiteral("R01") + identificacao() + QStringLiteral("01") + mes + fim;
    }
    QString identificacao() const { return Declarante + mofg + situacao + evento; }
};

// tipo, then fields 6 to 14 separated by "|"; identificacao replaces the
// declaration's fields 2 to 5 when given.
QString Registro(const Declaracao& d, const QString& tipo, const QString& campos, const QString& identificacao = {})
{
    // The type takes positions 1 to 3 and the identification 4 to 32, so the key starts at
    // position 33. Its widths are group 2, revenue 6, periodicity 1, year 4, month 2, day 2,
    // establishment 6, incorporated entity 14 and quota 1. An empty campos yields a record of only
    // 32 characters.
    return tipo + (identificacao.isEmpty() ? d.identificacao() : identificacao) + QString(campos).remove('|');
}

// The current debt as the import loads it, from its key fields 6 to 14.
RegistroDebito Debito(const QString& campos)
{
    // Fields come in the same order as in Registro. The ninth, the quota, is not stored in the
    // debt; chave() sets the quota separately.
    const QStringList p = campos.split('|');
    RegistroDebito r;
    r.GrupoTributo = p[0];
    r.CoReceita = p[1];
    r.Periodicidade = p[2];
    r.AnoApuracao = p[3];
    r.MesApuracao = p[4];
    r.DiaApuracao = p[5];
    r.CNPJEstabelecimento = p[6];
    r.CNPJIncorporacao = p[7];
    // The incorporated entity is kept both as given and without surrounding spaces, as for a
    // 12-digit CEI padded to 14 characters.
    r.CNPJIncorporacaoAparado = p[7].trimmed();
    return r;
}

// Formats each finding as field:message, the same form the data rows list.
QStringList Linhas(const QVector<ErroImportacao>& erros)
{
    QStringList l;
    for (const ErroImportacao& e : erros)
        l << e.Nu_Ficha + ':' + e.Nu_Mensagem;
    return l;
}

// The default current debt for rows that give none: group 02, revenue 056101, monthly, June 2016.
const QString Mensal = QStringLiteral("02|056101|M|2016|06|00|000000|00000000000000|0");
// The previous-quarter debt in quarter 01 of 2016, given as the current debt to the R21 to R32
// rows.
const QString Trimestral = QStringLiteral("01|022001|T|2016|01|00|000000|00000000000000|0");

} // namespace

void TstCriticaChave::chave_data()
{
    QTest::addColumn<QString>("declaracao");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("campos");
    QTest::addColumn<QString>("identificacao");
    QTest::addColumn<QString>("debito");
    QTest::addColumn<QString>("quota");
    QTest::addColumn<QStringList>("erros");

    const QString jun = QStringLiteral("201606");
    // Adds one row. The current debt defaults to Mensal, the identification to the declaration's
    // own, and the current quota to 1.
    const auto linha = [](const char* nome, const QString& decl, const char* tipo, const QString& campos,
                          const QStringList& erros, const QString& debito = Mensal,
                          const QString& identificacao = {}, const QString& quota = QStringLiteral("1")) {
        QTest::newRow(nome) << decl << QString::fromLatin1(tipo) << campos << identificacao << debito << quota
                            << erros;
    };

    // Codes outside 02..33 pass untouched.
    linha("R00 passa", jun, "R00", "xx", {}, Mensal, QStringLiteral("x"));
    // Both rows carry a one-character identification and a two-character key, and still expect no
    // findings.
    linha("R34 passa", jun, "R34", "xx", {}, Mensal, QStringLiteral("x"));
    // Identification: every field tested, then nothing more.
    linha("CNPJ e mês diferentes", jun, "R10", "14|xxxxxx|Z", {"2:900230", "3:900240"}, Mensal,
          QStringLiteral("11444777000161201605000000000"));
    // The CNPJ with a letter, the blank situation and the event 00000001 are each reported, while
    // the correct month 201606 is not.
    linha("identificação malformada", jun, "R03", "", {"2:900020", "4:900020", "5:900270"}, Mensal,
          QStringLiteral("1122233300018A201606 00000001"));
    linha("R02 certo", jun, "R02", "EMPRESA", {});

    // R10: fields and skips.
    linha("R10 certo", jun, "R10", Mensal, {});
    // Periodicity Z, year 20x6, and month and day 99 go unreported here, while the quota letter A
    // still gives field 14.
    linha("grupo 14: código pelo grupo 00, 8 a 11 não testados", jun, "R10",
          "14|056101|Z|20x6|99|99|000000|00000000000000|A", {"6:900250", "7:900290", "14:900020"});
    linha("registro curto lê vazio", jun, "R10", "", {"6:900020", "7:900020", "12:900020", "13:900020", "14:900020"});
    linha("receita KWD 3", jun, "R10", "02|743101|M|2016|06|00|000000|00000000000000|0", {"7:900280"});
    linha("receita inexistente", jun, "R10", "02|056199|M|2016|06|00|000000|00000000000000|0", {"7:900890"});
    linha("periodicidade fora da lista", jun, "R10", "02|056101|Z|2016|06|00|000000|00000000000000|0", {"8:900070"});
    linha("periodicidade de outra receita", jun, "R10", "02|056101|S|2016|06|00|000000|00000000000000|0",
          {"8:900090"});
    linha("ano com letra", jun, "R10", "02|056101|M|20A6|06|00|000000|00000000000000|0", {"9:900690"});
    linha("mês 13", jun, "R10", "02|056101|M|2016|13|00|000000|00000000000000|0", {"10:900510"});
    // The month field must equal the declaration's month, June in these rows.
    linha("mês diferente do da declaração", jun, "R10", "02|056101|M|2016|05|00|000000|00000000000000|0",
          {"10:900390"});
    linha("dia em débito mensal", jun, "R10", "02|056101|M|2016|06|01|000000|00000000000000|0", {"11:900360"});

    // Year rules.
    linha("anual normal de março: ano anterior", "202403", "R10", "01|239001|A|2023|00|00|000000|00000000000000|0", {});
    linha("anual normal de março: mesmo ano", "202403", "R10", "01|239001|A|2024|00|00|000000|00000000000000|0",
          {"9:900430"});
    // A special-situation declaration takes the event date as its period end. In November both
    // 2024 and 2023 pass and only 2022 fails, while in May 2023 fails with 900420.
    linha("anual especial de novembro: mesmo ano", "202411 1 20241115", "R10",
          "01|239001|A|2024|00|00|000000|00000000000000|0", {});
    linha("anual especial de novembro: ano anterior", "202411 1 20241115", "R10",
          "01|239001|A|2023|00|00|000000|00000000000000|0", {});
    linha("anual especial de novembro: dois anos antes", "202411 1 20241115", "R10",
          "01|239001|A|2022|00|00|000000|00000000000000|0", {"9:900410"});
    linha("anual especial de maio: ano anterior", "202405 1 20240515", "R10",
          "01|239001|A|2023|00|00|000000|00000000000000|0", {"9:900420"});
    linha("anual variação 10: ano futuro", "202406", "R10", "01|245610|A|2025|00|00|000000|00000000000000|0",
          {"9:900436"});
    linha("mensal de outro ano", jun, "R10", "02|056101|M|2015|06|00|000000|00000000000000|0", {"9:900450"});

    // Quarterly.
    linha("trimestral em abril", "201604", "R10", "01|022001|T|2016|02|00|000000|00000000000000|0", {"9:900440"});
    // The same April debt of quarter 02 passes when the revenue ends in 10 and fails with 900440
    // when it ends in 01. In June, quarter 02 passes and quarter 01 gives 900376.
    linha("trimestral variação 10 em abril", "201604", "R10", "01|022010|T|2016|02|00|000000|00000000000000|0", {});
    linha("trimestral em junho: 2º", jun, "R10", "01|022001|T|2016|02|00|000000|00000000000000|0", {});
    linha("trimestral em junho: 1º", jun, "R10", "01|022001|T|2016|01|00|000000|00000000000000|0", {"10:900376"});
    linha("variação 10 depois do trimestre do mês", "201604", "R10",
          "01|022010|T|2016|03|00|000000|00000000000000|0", {"10:900393"});
    linha("variação 10 de outro ano: trimestre 05", "201604", "R10",
          "01|022010|T|2015|05|00|000000|00000000000000|0", {"10:900395"});

    // Weeks, days, decendia and fortnights.
    linha("5ª semana de mês que começa na terça", "201603", "R10",
          "02|091601|S|2016|03|05|000000|00000000000000|0", {"11:900400"});
    // March 2016 gives 900400 for a fifth week, and a special situation in the same month accepts
    // it. December 2016 accepts the fifth week in a normal declaration.
    linha("5ª semana de mês de 31 dias que começa na quinta", "201612", "R10",
          "02|091601|S|2016|12|05|000000|00000000000000|0", {});
    linha("5ª semana em situação especial", "201603 1 20160331", "R10",
          "02|091601|S|2016|03|05|000000|00000000000000|0", {});
    linha("6ª semana em declaração normal", jun, "R10", "02|091601|S|2016|06|06|000000|00000000000000|0",
          {"11:900320"});
    // A sixth week in June passes only in a special situation whose event falls on the 30th. An
    // event on the 29th gives 900320, the same as in a normal June.
    linha("6ª semana com evento no dia 30", "201606 1 20160630", "R10",
          "02|091601|S|2016|06|06|000000|00000000000000|0", {});
    linha("6ª semana com evento no dia 29", "201606 1 20160629", "R10",
          "02|091601|S|2016|06|06|000000|00000000000000|0", {"11:900320"});
    linha("7ª semana", jun, "R10", "02|091601|S|2016|06|07|000000|00000000000000|0", {"11:900330"});
    linha("dia 31 de junho", jun, "R10", "02|805301|D|2016|06|31|000000|00000000000000|0", {"11:900310"});
    // After the event on day 15, a daily debt for day 20 gives 900315 and decendium 03 gives
    // 900345.
    linha("dia depois do evento", "201606 1 20160615", "R10", "02|805301|D|2016|06|20|000000|00000000000000|0",
          {"11:900315"});
    linha("decêndio 04", jun, "R10", "02|042201|X|2016|06|04|000000|00000000000000|0", {"11:900340"});
    linha("decêndio depois do evento", "201606 1 20160615", "R10",
          "02|042201|X|2016|06|03|000000|00000000000000|0", {"11:900345"});
    linha("quinzena 03", jun, "R10", "02|938501|Q|2016|06|03|000000|00000000000000|0", {"11:900350"});

    // Establishment and incorporated entity.
    linha("grupo 03 sem estabelecimento", jun, "R10", "03|066801|M|2016|06|00|000000|00000000000000|0",
          {"12:900480"});
    // Group 01 with establishment 000262 gives 900460, and group 03 without one gives 900480. For
    // group 03, 000262 passes while 000263 fails its check digits with 900466.
    linha("grupo 01 com estabelecimento", jun, "R10", "01|023101|M|2016|06|00|000262|00000000000000|0",
          {"12:900460"});
    linha("estabelecimento com DV errado", jun, "R10", "03|066801|M|2016|06|00|000263|00000000000000|0",
          {"12:900466"});
    linha("estabelecimento certo", jun, "R10", "03|066801|M|2016|06|00|000262|00000000000000|0", {});
    linha("incorporada vazia", jun, "R10", "02|056101|M|2016|06|00|000000|              |0", {"13:900020"});
    linha("incorporada em grupo que não a admite", jun, "R10", "02|056101|M|2016|06|00|000000|11444777000161|0",
          {"13:900465"});
    // Revenue 106801 requires an incorporated CNPJ that differs from the declarant and has valid
    // check digits. Revenue 106802 refuses any incorporated CNPJ with 900475.
    linha("incorporada não admitida pela receita", jun, "R10", "10|106802|M|2016|06|00|000000|11444777000161|0",
          {"13:900475"});
    linha("incorporada exigida", jun, "R10", "10|106801|M|2016|06|00|000000|00000000000000|0", {"13:900478"});
    linha("incorporada é a declarante", jun, "R10", "10|106801|M|2016|06|00|000000|11222333000181|0",
          {"13:900485"});
    linha("incorporada com DV errado", jun, "R10", "10|106801|M|2016|06|00|000000|11444777000162|0",
          {"13:900466"});
    linha("incorporada certa", jun, "R10", "10|106801|M|2016|06|00|000000|11444777000161|0", {});
    // A 12-digit CEI padded with spaces is checked by its own check digits. All zeros give 900020,
    // the same code as a blank field.
    linha("CEI certo", jun, "R10", "13|298506|M|2016|06|00|000000|123456789005  |0", {});
    linha("CEI com DV errado", jun, "R10", "13|298506|M|2016|06|00|000000|123456789006  |0", {"13:900466"});
    linha("CEI de zeros", jun, "R10", "13|298506|M|2016|06|00|000000|000000000000  |0", {"13:900020"});
    linha("quotas com letra", jun, "R10", "02|056101|M|2016|06|00|000000|00000000000000|A", {"14:900020"});

    // R20.
    linha("R20 certo", jun, "R20", Trimestral, {});
    // In February 2016 and August 2016 a quarterly R20 of quarter 01 fails fields 9 and 10, with
    // different codes in each month.
    linha("R20 em fevereiro", "201602", "R20", "01|022001|T|2016|01|00|000000|00000000000000|0",
          {"9:900700", "10:900830"});
    linha("R20 em agosto", "201608", "R20", "01|022001|T|2015|01|00|000000|00000000000000|0",
          {"9:900780", "10:900840"});
    linha("R20 de grupo 02", jun, "R20", "02|022001|T|2016|01|00|000000|00000000000000|0",
          {"6:900255", "7:900290"});
    linha("R20 com código excluído", jun, "R20", "01|208902|T|2016|01|00|000000|00000000000000|0", {"7:900810"});
    linha("R20 com variação 10", jun, "R20", "01|022010|T|2016|01|00|000000|00000000000000|0", {"7:900810"});
    linha("R20 mensal", jun, "R20", "01|022001|M|2016|01|00|000000|00000000000000|0", {"8:900075"});
    linha("R20 com incorporada em branco", jun, "R20", "01|022001|T|2016|01|00|000000|0000000000000 |0",
          {"13:900020"});

    // Credits of a debt of the month.
    linha("R11 certo", jun, "R11", Mensal, {});
    linha("R11 de outro grupo", jun, "R11", "03|056101|M|2016|06|00|000000|00000000000000|0", {"6:900540"});
    // Under the monthly debt, an R11 must have 0 at position 70, the quota.
    linha("R11 com posição 70 diferente de 0", jun, "R11", "02|056101|M|2016|06|00|000000|00000000000000|1",
          {"14:900720"});
    // An R12 that differs from the current debt in revenue, periodicity, year, month and day gets
    // one finding for each of those fields, in field order.
    linha("R12 de outro período", jun, "R12", "02|056102|s|2015|05|01|000000|00000000000000|0",
          {"7:900550", "8:900560", "9:900590", "10:900580", "11:900570"});
    // Under the default group-02 debt an R16 is refused on group and revenue. When the current
    // debt is the matching group-09 record, revenue 874101 passes and 804701 fails field 7.
    linha("R16 sob débito de grupo 02", jun, "R16", Mensal, {"6:901010", "7:901050"});
    linha("R16 de grupo 09 com outro código", jun, "R16", "09|804701|M|2016|06|00|000000|00000000000000|0",
          {"7:901050"}, QStringLiteral("09|804701|M|2016|06|00|000000|00000000000000|0"));
    linha("R16 de CIDE", jun, "R16", "09|874101|M|2016|06|00|000000|00000000000000|0", {},
          QStringLiteral("09|874101|M|2016|06|00|000000|00000000000000|0"));
    // The R14 must name the current debt's establishment, so 000263 against a debt of 000262 gives
    // 900600.
    linha("R14 de outro estabelecimento", jun, "R14", "03|066801|M|2016|06|00|000263|00000000000000|0",
          {"12:900600"}, QStringLiteral("03|066801|M|2016|06|00|000262|00000000000000|0"));
    linha("R14 com estabelecimento em grupo 02", jun, "R14", "02|056101|M|2016|06|00|000262|00000000000000|0",
          {"12:900020"});
    linha("R15 com incorporada em grupo 02", jun, "R15", "02|056101|M|2016|06|00|000000|11444777000161|0",
          {"13:900605"});

    // Previous-quarter debt, its quotas and their credits.
    linha("R21 certo, posição 70 livre", jun, "R21", "01|022001|T|2016|01|00|000000|00000000000000|7", {},
          Trimestral);
    // Under the previous-quarter debt, an R21 is not checked at position 70, so 7 passes. An R22
    // that differs in every key field gets a finding on each of fields 6 to 13, with 900720 for
    // the day, establishment and incorporated entity.
    linha("R22 de outra chave", jun, "R22", "05|022002|A|2015|02|01|000262|00000000000001|0",
          {"6:900920", "7:900930", "8:900950", "9:900990", "10:900980", "11:900720", "12:900720", "13:900720"},
          Trimestral);
    linha("R24 com incorporada em branco", jun, "R24", "01|022001|T|2016|01|00|000000|0000000000000 |0",
          {"13:900020"}, Trimestral);
    // An R30 of quota 4 gives 900800. An R31 must match the current quota 1, so 2 gives 901180,
    // while an R32 of quota 1 passes.
    linha("R30 quota 4", jun, "R30", "01|022001|T|2016|01|00|000000|00000000000000|4", {"14:900800"}, Trimestral);
    linha("R31 de outra quota", jun, "R31", "01|022001|T|2016|01|00|000000|00000000000000|2", {"14:901180"},
          Trimestral);
    linha("R32 da quota atual", jun, "R32", "01|022001|T|2016|01|00|000000|00000000000000|1", {}, Trimestral);
}

void TstCriticaChave::chave()
{
    QFETCH(QString, declaracao);
    QFETCH(QString, tipo);
    QFETCH(QString, campos);
    QFETCH(QString, identificacao);
    QFETCH(QString, debito);
    QFETCH(QString, quota);
    QFETCH(QStringList, erros);

    Contexto x;
    // Loads the dictionary into estado; a valid returned value fails the test before any check
    // runs.
    QVERIFY(!CarregaDicionarioImportacao(x.bt.banco(), x.estado).isValid());
    const Declaracao d = Declaracao::de(declaracao);
    x.estado.RegistroR01 = d.r01();
    // Sequence 7 shows up as Co_Sequencia 000007 in every finding, as the loop below requires.
    x.estado.NumeroSequencia = 7;
    x.estado.DebitoAtual = Debito(debito);
    x.estado.QuotaAtual.NuQuota = quota;

    // The result must be true exactly when no finding was recorded, which the comparison two lines
    // down enforces.
    const bool ok = Critica_Chave_TXT(x.imp, Registro(d, tipo, campos, identificacao));
    QCOMPARE(Linhas(x.estado.Erros), erros);
    QCOMPARE(ok, erros.isEmpty());
    // Every finding carries the record type as No_Pasta and group 00, whatever group the record
    // itself has.
    for (const ErroImportacao& e : x.estado.Erros) {
        QCOMPARE(e.Co_Sequencia, QStringLiteral("000007"));
        QCOMPARE(e.No_Pasta, tipo);
        QCOMPARE(e.In_Grupo_Tributo, QStringLiteral("00"));
    }
}

// The two messages that name something: the next month, the revenue code.
void TstCriticaChave::argumentos_data()
{
    QTest::addColumn<QString>("declaracao");
    QTest::addColumn<QString>("campos");
    QTest::addColumn<QString>("texto");

    // The fifth week points to the first week of the next month, and December wraps around to
    // January.
    QTest::newRow("5ª semana de março") << "201603" << "02|091601|S|2016|03|05|000000|00000000000000|0"
                                        << "1ª semana de Abril.";
    QTest::newRow("5ª semana de dezembro volta a janeiro")
        << "201912" << "04|292701|S|2019|12|05|000000|00000000000000|0" << "1ª semana de Janeiro.";
    // The revenue code appears in the text as 1068-02, with its two-digit variation after a dash.
    QTest::newRow("receita que não admite incorporada")
        << "201606" << "10|106802|M|2016|06|00|000000|11444777000161|0"
        << "O código de receita 1068-02 não admite";
}

void TstCriticaChave::argumentos()
{
    QFETCH(QString, declaracao);
    QFETCH(QString, campos);
    QFETCH(QString, texto);

    Contexto x;
    QVERIFY(!CarregaDicionarioImportacao(x.bt.banco(), x.estado).isValid());
    const Declaracao d = Declaracao::de(declaracao);
    x.estado.RegistroR01 = d.r01();
    // Each row must produce exactly one finding, whose text contains the expected fragment.
    QVERIFY(!Critica_Chave_TXT(x.imp, Registro(d, QStringLiteral("R10"), campos)));
    QCOMPARE(x.estado.Erros.size(), 1);
    QVERIFY2(x.estado.Erros[0].No_Mensagem.contains(texto), qPrintable(x.estado.Erros[0].No_Mensagem));
}

// A spoiled key in a file that otherwise imports: its rows, and nothing stored.
void TstCriticaChave::arquivosDefeituosos_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("erros");

    QTest::newRow("identificação") << "R11" << 4 << "11444777000161201605"
                                   << QStringList{"R11:2:900230", "R11:3:900240"};
    // Only the group is changed, so the first R10 keeps the establishment it has in the fixture,
    // and that field is also listed as 900460.
    QTest::newRow("grupo 14 do R10") << "R10" << 33 << "14"
                                     << QStringList{"R10:6:900250", "R10:7:900290", "R10:12:900460"};
    QTest::newRow("5ª semana de junho") << "R10" << 33 << "04292701S2016060500000000000000000000"
                                        << QStringList{"R10:11:900400"};
    QTest::newRow("crédito de outro grupo") << "R11" << 33 << "02" << QStringList{"R11:6:900540"};
}

void TstCriticaChave::arquivosDefeituosos()
{
    QFETCH(QString, tipo);
    QFETCH(int, posicao);
    QFETCH(QString, texto);
    QFETCH(QStringList, erros);

    ArquivoTeste a;
    const int i = a.indice(tipo);
    a.troca(i, posicao, texto);

    BancoTeste bt;
    EstadoTela tela;
    ApresentadorTeste apresentador;
    Mensageiro mensagens{bt.banco(), bt.caminho(), tela, apresentador};
    ObservadorImportacao observador;
    // Counts DECLARACAO rows before and after the import; an unchanged count shows that the
    // refused file added no declaration.
    const auto declaracoes = [&] { return ContaLinhas(bt.banco(), QStringLiteral("DECLARACAO")); };
    const int antes = declaracoes();
    const ResultadoImportacao r = LerDisquete(bt.banco(), bt.pasta(), a.grava(bt.pasta()), mensagens, observador);
    QVERIFY(!r.concluida);
    QCOMPARE(declaracoes(), antes);
    QSqlQuery q(QStringLiteral("SELECT Co_Sequencia, No_Pasta, Nu_Ficha, Nu_Mensagem FROM ERRO ORDER BY rowid"),
                bt.banco());
    QStringList linhas;
    while (q.next()) {
        // Every finding must point at the one spoiled record.
        QCOMPARE(q.value(0).toInt(), i + 1);
        linhas << q.value(1).toString() + ':' + q.value(2).toString() + ':' + q.value(3).toString();
    }
    QCOMPARE(linhas, erros);
}

QTEST_GUILESS_MAIN(TstCriticaChave)
#include "tst_criticachave.moc"
