/*
 * Tests the rules that verify a declaration, one family at a time. Most cases are data-driven: a
 * clean declaration is inserted and verified, then one row of changes is written to DECLARACAO and
 * REPRESENTANTE_RESPONSAVEL, debts are added, and it is verified again. Only the error rows added
 * by that second run are compared with expected lines, which the helpers build from a code, folder
 * and form. verifica clears ERRO before each run, and calls prepara, the four families and conclui
 * in that fixed order. Separate slots check a declaration with no representative row, and the text
 * of three messages.
 */
#include "ApoioVerificacao.h"
#include "BancoTeste.h"
#include "ExecucaoVerificacao.h"
#include "GravaLinha.h"
#include "RegrasDeclaracao.h"

#include <QSqlQuery>
#include <QTest>
#include <utility>

namespace {

// A pendency of these families: group "00", no debt, code or CNPJ.
QString linha(const QString& codigo, const QString& pasta, const QString& ficha, const QString& periodo = {})
{
    // Eight pipe-separated fields with fixed empty slots, so linha("000040", "01", "01") gives
    // "000040|01|01|00||||". A period label lands in the sixth field, as in
    // "900175|01|01|00||Forma de Tributação do Lucro||".
    return QStringList{codigo, pasta, ficha, QStringLiteral("00"), {}, periodo, {}, {}}.join('|');
}

// One line per code, in the order the codes are given. An empty list gives an empty list, which
// stands for "no new pendency" in the expected column.
QStringList linhas(const QStringList& codigos, const QString& pasta, const QString& ficha)
{
    QStringList r;
    for (const QString& c : codigos)
        r << linha(c, pasta, ficha);
    return r;
}

// Identification rules report on folder "00", form "01"; the other families all use folder "01".
QStringList naIdentificacao(const QStringList& codigos)
{
    return linhas(codigos, QStringLiteral("00"), QStringLiteral("01"));
}

// Cadastral data rules report on form "02" of folder "01".
QStringList noCadastro(const QStringList& codigos)
{
    return linhas(codigos, QStringLiteral("01"), QStringLiteral("02"));
}

// Initial data rules report on form "01" of folder "01".
QStringList nosIniciais(const QStringList& codigos)
{
    return linhas(codigos, QStringLiteral("01"), QStringLiteral("01"));
}

// Representative and responsible rules report on form "03" of folder "01".
QStringList noRepresentante(const QStringList& codigos)
{
    return linhas(codigos, QStringLiteral("01"), QStringLiteral("03"));
}

// The four declaration families on an emptied ERRO, as the driver runs them.
QStringList verifica(const QSqlDatabase& banco, qint64 id)
{
    // Both runs in confereAcrescimos clear the table, so each list holds only what that run wrote.
    QSqlQuery(banco).exec(QStringLiteral("DELETE FROM ERRO"));
    ExecucaoVerificacao e(banco, id);
    // A failed prepara yields a single marker line, so any comparison against expected codes fails
    // visibly instead of running the rules on a half-built execution.
    if (!e.prepara())
        return {QStringLiteral("prepara falhou")};
    VerificaIdentificacao(e);
    VerificaDadosCadastrais(e);
    VerificaDadosIniciais(e);
    VerificaRepresentante(e);
    // The execution is concluded before LinhasErro reads the table back.
    e.conclui();
    return LinhasErro(banco);
}

// Simples Nacional with the options it requires: verifies clean.
QVariantMap simples(const QVariantMap& extra = {})
{
    // Removing any of these five settings from the base map turns the Simples cases into
    // pendencies of their own, as the rows built on simples() show.
    QVariantMap d{{"In_Optante_SN", true},
                  {"In_PJ_Optante_CPRB", true},
                  {"In_Forma_Tributacao", "9"},
                  {"In_Variacoes_Monetarias", "0"},
                  {"In_Situacao_PJ_Mes_Decla", "1"}};
    // Keys in extra replace the defaults, so simples({{"In_Forma_Tributacao", "2"}}) replaces form
    // "9" with "2" and keeps the other four options.
    d.insert(extra);
    return d;
}

// Inactive in the month: verifies clean.
QVariantMap inativa(const QVariantMap& extra = {})
{
    // Form "9" and variation "0" are repeated here because without inactivity or Simples they
    // raise 000907/900196 and 001035 respectively.
    QVariantMap d{{"In_PJ_Inativa", true}, {"In_Forma_Tributacao", "9"}, {"In_Variacoes_Monetarias", "0"}};
    d.insert(extra);
    return d;
}

} // namespace

// A QtTest class whose private slots run as tests; each slot ending in _data supplies the rows for
// the slot of the same name without the suffix.
class TstRegrasDeclaracao : public QObject {
    Q_OBJECT

    static void colunas()
    {
        // The four data-driven families share these columns, so caso and casoRepresentante can
        // fill any of them.
        QTest::addColumn<QVariantMap>("declaracao");
        QTest::addColumn<QVariantMap>("representante");
        QTest::addColumn<QStringList>("debitos"); // "group code"
        QTest::addColumn<QStringList>("esperado");
    }

    static void caso(const char* nome, const QVariantMap& declaracao, const QStringList& esperado,
                     const QStringList& debitos = {})
    {
        // A declaration case leaves the representative map empty and changes only DECLARACAO
        // columns.
        QTest::newRow(nome) << declaracao << QVariantMap() << debitos << esperado;
    }

    static void casoRepresentante(const char* nome, const QVariantMap& representante, const QStringList& esperado)
    {
        // A representative case changes no declaration column and adds no debt.
        QTest::newRow(nome) << QVariantMap() << representante << QStringList() << esperado;
    }

    // The clean declaration verified, changed by the row, verified again:
    // exactly the expected rows are added.
    static void confereAcrescimos()
    {
        QFETCH(QVariantMap, declaracao);
        QFETCH(QVariantMap, representante);
        QFETCH(QStringList, debitos);
        QFETCH(QStringList, esperado);
        // Each row gets its own test database, so changes from one row never reach the next.
        BancoTeste bt;
        const qint64 id = InsereDeclaracaoLimpa(bt.banco());
        // The baseline run of the untouched clean declaration; declaracaoLimpaSemPendencia expects
        // this list to be empty.
        const QStringList antes = verifica(bt.banco(), id);
        // Both tables are keyed by the declaration id, so the update touches only this
        // declaration's rows.
        const QVariantMap chave{{"Id_Declaracao", id}};
        // DECLARACAO is changed before REPRESENTANTE_RESPONSAVEL; an update error in either one
        // stops the row before the debts are added.
        for (const auto& [tabela, valores] : {std::pair{QStringLiteral("DECLARACAO"), declaracao},
                                              std::pair{QStringLiteral("REPRESENTANTE_RESPONSAVEL"), representante}}) {
            const QSqlError erro = AlteraLinha(bt.banco(), tabela, valores, chave);
            // Some values are refused by the database server but can still come from a declaration
            // file; such rows are skipped, not failed.
            if (ValorQueSoOArquivoGuarda(bt.banco(), erro))
                QSKIP("the server refuses this value; only the file can hold it");
            // Any other update error fails the row and shows the database's message.
            QVERIFY2(!erro.isValid(), qPrintable(erro.text()));
        }
        for (const QString& debito : debitos) {
            // An entry such as "07 217201" splits into group "07" and code "217201"; value() gives
            // an empty string when the space is missing.
            const QStringList partes = debito.split(' ');
            InsereDebitoLimpo(bt.banco(), id, QStringLiteral("1"), partes.value(0), partes.value(1));
        }
        // Only rows absent from the baseline count, and they must match the expected list exactly,
        // both in content and in order.
        QCOMPARE(Acrescimos(antes, verifica(bt.banco(), id)), esperado);
    }

private slots:
    void declaracaoLimpaSemPendencia()
    {
        BancoTeste bt;
        // The clean declaration must produce no rows at all; every other case depends on this
        // baseline.
        QCOMPARE(verifica(bt.banco(), InsereDeclaracaoLimpa(bt.banco())), QStringList());
    }

    void identificacao_data()
    {
        colunas();
        // Years 2024 and 2013 fall outside the accepted range while 2023 passes, so both ends of
        // the range are pinned.
        caso("ano 2024", {{"In_mofg", "202406"}}, naIdentificacao({"995005"}));
        caso("ano 2013", {{"In_mofg", "201306"}}, naIdentificacao({"995005"}));
        caso("ano 2023", {{"In_mofg", "202306"}}, {});
        caso("ano com letra", {{"In_mofg", "2O1606"}}, naIdentificacao({"995005"}));
        // The initial data's period then fails its day-and-month check too.
        caso("mês 13", {{"In_mofg", "201613"}}, naIdentificacao({"995010"}) + nosIniciais({"000040"}));
        // A five-character month reference fails both the month check and the length check, and
        // also the initial-data period check.
        caso("mês de um dígito", {{"In_mofg", "20166"}},
             naIdentificacao({"995010", "995015"}) + nosIniciais({"000040"}));
        // A null reference fails all three identification checks at once.
        caso("mês de referência nulo", {{"In_mofg", QVariant()}},
             naIdentificacao({"995005", "995010", "995015"}) + nosIniciais({"000040"}));
        // Fourteen zeros, a wrong check digit and a short CNPJ all give 000020, while an empty
        // CNPJ gives the separate code 000250.
        caso("CNPJ de 14 zeros", {{"Nu_CNPJ", "00000000000000"}}, naIdentificacao({"000020"}));
        caso("CNPJ em branco", {{"Nu_CNPJ", ""}}, naIdentificacao({"000250"}));
        caso("CNPJ com dígito errado", {{"Nu_CNPJ", "11222333000182"}}, naIdentificacao({"000020"}));
        caso("CNPJ curto", {{"Nu_CNPJ", "1122233300018"}}, naIdentificacao({"000020"}));
        caso("evento existente", {{"Da_Evento", "20160615"}}, {});
        // "20160231" has eight digits but names 31 February, so the date check itself rejects it,
        // not only the length check.
        caso("evento inexistente", {{"Da_Evento", "20160231"}}, naIdentificacao({"000050"}));
        caso("evento curto", {{"Da_Evento", "2016061"}}, naIdentificacao({"000050"}));
    }
    void identificacao() { confereAcrescimos(); }

    void dadosCadastrais_data()
    {
        colunas();
        caso("nome em branco", {{"No_Nome_Empresarial", " "}}, noCadastro({"000550"}));
        caso("nome curto", {{"No_Nome_Empresarial", "AB"}}, noCadastro({"000560"}));
        caso("nome só de números", {{"No_Nome_Empresarial", "12345"}}, noCadastro({"000570"}));
        caso("sem logradouro", {{"No_Logradouro", ""}}, noCadastro({"000640"}));
        caso("município nulo", {{"No_Municipio", QVariant()}}, noCadastro({"000650"}));
        // A blank state gives the missing-state code and also the unknown-state code 001180, which
        // "XX" gives alone.
        caso("UF em branco", {{"Co_UF_Logradouro", ""}}, noCadastro({"000660", "001180"}));
        caso("UF inexistente", {{"Co_UF_Logradouro", "XX"}}, noCadastro({"001180"}));
        caso("CEP em branco", {{"Nu_CEP_UF_Logradouro", ""}}, noCadastro({"000680"}));
        caso("CEP curto", {{"Nu_CEP_UF_Logradouro", "0100100"}}, noCadastro({"000670"}));
        caso("CEP com branco", {{"Nu_CEP_UF_Logradouro", "0100 000"}}, noCadastro({"000670"}));
        caso("CEP com letra", {{"Nu_CEP_UF_Logradouro", "0100100A"}}, noCadastro({"000670"}));
        // All three post-box fields together pass; leaving out any of them is an error.
        caso("caixa postal completa",
             {{"Nu_Caixa_Postal", "1234"}, {"Co_UF_Caixa_Postal", "RJ"}, {"Nu_CEP_Caixa_Postal", "20010000"}}, {});
        // Each missing post-box field has its own code: number 000700, state 000710, postcode
        // 000720. The number alone therefore gives 000710 and 000720.
        caso("só o número da caixa postal", {{"Nu_Caixa_Postal", "1234"}}, noCadastro({"000710", "000720"}));
        caso("só o CEP da caixa postal", {{"Nu_CEP_Caixa_Postal", "20010000"}}, noCadastro({"000700", "000710"}));
        caso("só a UF da caixa postal", {{"Co_UF_Caixa_Postal", "RJ"}}, noCadastro({"000700", "000720"}));
        // With all three fields present, a four-digit postcode gives only the format code 000730.
        caso("CEP da caixa postal inválido",
             {{"Nu_Caixa_Postal", "1234"}, {"Co_UF_Caixa_Postal", "RJ"}, {"Nu_CEP_Caixa_Postal", "2001"}},
             noCadastro({"000730"}));
        caso("UF da caixa postal inexistente",
             {{"Nu_Caixa_Postal", "1234"}, {"Co_UF_Caixa_Postal", "XX"}, {"Nu_CEP_Caixa_Postal", "20010000"}},
             noCadastro({"001180"}));
        caso("telefone sem DDD", {{"Nu_DDD_Logradouro", ""}}, noCadastro({"000740"}));
        // The clean declaration has a phone and area code; clearing either one leaves the other
        // without its pair.
        caso("DDD sem telefone", {{"Nu_Telefone", QVariant()}}, noCadastro({"000770"}));
        caso("DDD de um dígito", {{"Nu_DDD_Logradouro", "1"}}, noCadastro({"000750"}));
        caso("DDD com letra", {{"Nu_DDD_Logradouro", "1A"}}, noCadastro({"000750"}));
        caso("telefone de 5 dígitos", {{"Nu_Telefone", "32223"}}, noCadastro({"000760"}));
        caso("telefone com hífen", {{"Nu_Telefone", "3222-333"}}, noCadastro({"000760"}));
        caso("fax completo", {{"Nu_DDD_Fax", "11"}, {"Nu_Fax", "32225555"}}, {});
        caso("fax sem DDD", {{"Nu_Fax", "32225555"}}, noCadastro({"000780"}));
        caso("DDD do fax sem número", {{"Nu_DDD_Fax", "11"}}, noCadastro({"000820"}));
        // Fax checks mirror the phone checks, with their own codes for each kind of fault.
        caso("DDD do fax longo", {{"Nu_DDD_Fax", "11111"}, {"Nu_Fax", "32225555"}}, noCadastro({"000800"}));
        caso("fax curto", {{"Nu_DDD_Fax", "11"}, {"Nu_Fax", "32225"}}, noCadastro({"000810"}));
        caso("e-mail curto", {{"No_Email", "a@b."}}, noCadastro({"000830"}));
        caso("e-mail sem arroba", {{"No_Email", "contato.exemplo.com"}}, noCadastro({"000830"}));
        caso("e-mail sem ponto", {{"No_Email", "contato@exemplo"}}, noCadastro({"000830"}));
        // An empty e-mail is accepted, while a short or malformed one gives 000830.
        caso("sem e-mail", {{"No_Email", ""}}, {});
    }
    void dadosCadastrais() { confereAcrescimos(); }

    void dadosIniciais_data()
    {
        colunas();
        // Period: a bad day or month skips the other period rules.
        caso("31 de junho pula as regras do período", {{"Da_Periodo_Inicial", "31"}},
             nosIniciais({"000040", "001042"}));
        // A null start day behaves like 31 June: day-and-month code plus 001042, with the other
        // period rules skipped.
        caso("dia inicial nulo", {{"Da_Periodo_Inicial", QVariant()}}, nosIniciais({"000040", "001042"}));
        caso("final com letras", {{"Da_Periodo_Final", "3O06"}}, nosIniciais({"000040"}));
        // With the June reference, an end of "3105" is both in another month and before the start,
        // giving one code for each.
        caso("final em outro mês e antes do início", {{"Da_Periodo_Final", "3105"}},
             nosIniciais({"000840", "000850"}));
        // A start on day 15 gives 000860 and 001042; with situation "3" (reinício no dia 15) only
        // 000860 remains.
        caso("início no dia 15", {{"Da_Periodo_Inicial", "15"}}, nosIniciais({"000860", "001042"}));
        caso("29 de fevereiro bissexto", {{"In_mofg", "201602"}, {"Da_Periodo_Final", "2902"}}, {});
        // 2016 is a leap year and 2017 is not, so only the 2017 end date of 29 February fails the
        // period check.
        caso("29 de fevereiro comum", {{"In_mofg", "201702"}, {"Da_Periodo_Final", "2902"}}, nosIniciais({"000040"}));
        // Amending declarations.
        caso("retificadora sem número", {{"In_Retificadora", true}}, nosIniciais({"000190", "000870"}));
        caso("retificadora com número válido", {{"In_Retificadora", true}, {"Nu_Retificada", "123456789001"}},
             nosIniciais({"000870"}));
        // A wrong check digit, all zeros and letters all give 000191, while a missing number gives
        // 000190.
        caso("retificadora com dígito errado", {{"In_Retificadora", true}, {"Nu_Retificada", "123456789012"}},
             nosIniciais({"000191", "000870"}));
        caso("retificadora com número zerado", {{"In_Retificadora", true}, {"Nu_Retificada", "000000000000"}},
             nosIniciais({"000191", "000870"}));
        caso("retificadora com letras", {{"In_Retificadora", true}, {"Nu_Retificada", "12345678900A"}},
             nosIniciais({"000191", "000870"}));
        // Simples Nacional and inactivity.
        caso("Simples em ordem", simples(), {});
        caso("inativa em ordem", inativa(), {});
        // simples() also sets the CPRB option, so adding inactivity raises the CPRB-inactive code
        // 000930 next to 000900.
        caso("Simples inativa", simples({{"In_PJ_Inativa", true}}), nosIniciais({"000900", "000930"}));
        caso("Simples cooperativa", simples({{"In_Qualificacao", "03"}}), nosIniciais({"000901"}));
        caso("Simples sem CPRB", simples({{"In_PJ_Optante_CPRB", false}}), nosIniciais({"000902"}));
        // These messages fill the period field with a label, so the rows are built with linha
        // directly rather than nosIniciais.
        caso("Simples no lucro presumido", simples({{"In_Forma_Tributacao", "2"}}),
             QStringList{linha("000905", "01", "01"), linha("900175", "01", "01", "Forma de Tributação do Lucro")});
        caso("Simples com variações monetárias", simples({{"In_Variacoes_Monetarias", "1"}}),
             QStringList{linha("001039", "01", "01"),
                         linha("900178", "01", "01", "Critério Reconhecimento das Variações Monetárias")});
        // Before December 2015 the Simples and CPRB options each give 900202, told apart only by
        // the label in the period field.
        caso("Simples e CPRB antes de dezembro de 2015",
             simples({{"In_mofg", "201506"}, {"Da_Periodo_Final", "3006"}}),
             QStringList{linha("900202", "01", "01", "PJ Optante pela CPRB"),
                         linha("900202", "01", "01", "PJ optante pelo Simples Nacional")});
        caso("Simples em dezembro de 2015", simples({{"In_mofg", "201512"}, {"Da_Periodo_Final", "3112"}}), {});
        caso("não sujeita ao IRPJ em geral", {{"In_Forma_Tributacao", "8"}}, nosIniciais({"000907"}));
        caso("órgão público no presumido", {{"In_Qualificacao", "10"}, {"In_Situacao_PJ_Mes_Decla", "1"}},
             nosIniciais({"000907"}));
        // Form 9 is accepted only with inactivity or Simples; otherwise both 000907 and 900196 are
        // raised.
        caso("forma 9 sem ser inativa nem Simples", {{"In_Forma_Tributacao", "9"}},
             QStringList{linha("000907", "01", "01"), linha("900196", "01", "01", "Forma de Tributação do Lucro")});
        // An invalid qualification stops the rules after it (here 900196).
        caso("qualificação 13 pula as regras seguintes", {{"In_Qualificacao", "13"}, {"In_Forma_Tributacao", "9"}},
             nosIniciais({"000907", "990502"}));
        // Qualification "00", null and letters are all rejected with the same code 990502.
        caso("qualificação 00", {{"In_Qualificacao", "00"}}, nosIniciais({"990502"}));
        caso("qualificação nula", {{"In_Qualificacao", QVariant()}}, nosIniciais({"990502"}));
        caso("qualificação com letras", {{"In_Qualificacao", "AB"}}, nosIniciais({"990502"}));
        caso("banco no lucro presumido", {{"In_Qualificacao", "01"}}, nosIniciais({"000910"}));
        caso("cooperativa imune", {{"In_Qualificacao", "03"}, {"In_Forma_Tributacao", "4"}}, nosIniciais({"000920"}));
        caso("balanço de suspensão no presumido", {{"In_Balanco_Suspensao", true}}, nosIniciais({"000921"}));
        // inativa() supplies a valid base, so only the SCP or CPRB combination adds a code.
        caso("SCP inativa", inativa({{"In_PJ_SCP", true}}), nosIniciais({"000922"}));
        caso("SCP no Simples", simples({{"In_PJ_SCP", true}}), nosIniciais({"000923"}));
        caso("CPRB inativa", inativa({{"In_PJ_Optante_CPRB", true}}), nosIniciais({"000930"}));
        caso("CPRB de órgão público",
             {{"In_PJ_Optante_CPRB", true},
              {"In_Qualificacao", "10"},
              {"In_Forma_Tributacao", "8"},
              {"In_Situacao_PJ_Mes_Decla", "1"}},
             nosIniciais({"000931"}));
        // The PIS/Cofins regime: three rules under the qualification and
        // form, two for everything else.
        caso("lucro real sem regime", {{"In_Forma_Tributacao", "0"}}, nosIniciais({"000925"}));
        caso("lucro real com regime nulo",
             {{"In_Forma_Tributacao", "0"}, {"In_Regime_Apuracao_PisPasep_Cofins", QVariant()}},
             nosIniciais({"000925"}));
        caso("lucro real não cumulativo",
             {{"In_Forma_Tributacao", "0"}, {"In_Regime_Apuracao_PisPasep_Cofins", "1"}}, {});
        caso("lucro real só com PIS sobre a folha",
             {{"In_Forma_Tributacao", "0"}, {"In_Regime_Apuracao_PisPasep_Cofins", "4"}}, nosIniciais({"000927"}));
        // The only difference between these two rows is a group 07 debt with code 217201, which
        // turns the clean result into 000926.
        caso("isenta só com PIS sobre a folha e débito de Cofins",
             {{"In_Forma_Tributacao", "5"}, {"In_Regime_Apuracao_PisPasep_Cofins", "4"}}, nosIniciais({"000926"}),
             {"07 217201"});
        caso("isenta só com PIS sobre a folha sem Cofins",
             {{"In_Forma_Tributacao", "5"}, {"In_Regime_Apuracao_PisPasep_Cofins", "4"}}, {});
        caso("presumido com regime", {{"In_Regime_Apuracao_PisPasep_Cofins", "2"}}, nosIniciais({"000929"}));
        caso("banco no lucro real com regime",
             {{"In_Qualificacao", "01"}, {"In_Forma_Tributacao", "0"}, {"In_Regime_Apuracao_PisPasep_Cofins", "1"}},
             nosIniciais({"000928"}));
        // For a bank in lucro real, giving a regime is the error (000928) and leaving it out is
        // clean.
        caso("banco no lucro real sem regime", {{"In_Qualificacao", "01"}, {"In_Forma_Tributacao", "0"}}, {});
        // Lucro Real Anual and its monthly estimates.
        caso("estimativa sem débitos",
             {{"In_Forma_Tributacao", "1"}, {"In_Regime_Apuracao_PisPasep_Cofins", "1"}},
             nosIniciais({"001020", "001040"}));
        caso("estimativa com débitos",
             {{"In_Forma_Tributacao", "1"}, {"In_Regime_Apuracao_PisPasep_Cofins", "1"}}, {},
             {"01 236201", "05 248401"});
        // Under suspension balance the estimate debts themselves are the error, giving 001025 and
        // 001045; without them the row is clean.
        caso("suspensão com débitos de estimativa",
             {{"In_Forma_Tributacao", "1"},
              {"In_Regime_Apuracao_PisPasep_Cofins", "1"},
              {"In_Balanco_Suspensao", true}},
             nosIniciais({"001025", "001045"}), {"01 599301", "05 246901"});
        caso("suspensão sem débitos de estimativa",
             {{"In_Forma_Tributacao", "1"},
              {"In_Regime_Apuracao_PisPasep_Cofins", "1"},
              {"In_Balanco_Suspensao", true}},
             {});
        // Situation of the company in the month.
        caso("situação nula", {{"In_Situacao_PJ_Mes_Decla", QVariant()}}, nosIniciais({"001034"}));
        caso("situação não informada", {{"In_Situacao_PJ_Mes_Decla", "0"}}, nosIniciais({"001034"}));
        caso("reinício no dia 15", {{"Da_Periodo_Inicial", "15"}, {"In_Situacao_PJ_Mes_Decla", "3"}},
             nosIniciais({"000860"}));
        // Under Simples the same restart on day 15 adds 001041.
        caso("Simples reiniciada no dia 15",
             simples({{"Da_Periodo_Inicial", "15"}, {"In_Situacao_PJ_Mes_Decla", "3"}}),
             nosIniciais({"000860", "001041"}));
        caso("Simples em atividade o mês todo", simples({{"In_Situacao_PJ_Mes_Decla", "2"}}), nosIniciais({"001043"}));
        caso("imune em atividade o mês todo", {{"In_Qualificacao", "09"}}, nosIniciais({"001046"}));
        caso("imune do IRPJ iniciando atividades",
             {{"In_Forma_Tributacao", "4"}, {"In_Situacao_PJ_Mes_Decla", "1"}}, nosIniciais({"001044"}));
        // Monetary variations.
        caso("variação 3 sem alteração do critério", {{"In_Variacoes_Monetarias", "3"}}, nosIniciais({"001033"}));
        caso("variação inexistente", {{"In_Variacoes_Monetarias", "9"}}, nosIniciais({"001033"}));
        caso("variação 3 com alteração do critério",
             {{"In_Variacoes_Monetarias", "3"}, {"In_Situacao_PJ_Mes_Decla", "4"}}, {});
        caso("variação 1 com alteração do critério", {{"In_Situacao_PJ_Mes_Decla", "4"}}, nosIniciais({"001037"}));
        caso("alteração do critério em janeiro",
             {{"In_mofg", "201601"},
              {"Da_Periodo_Final", "3101"},
              {"In_Variacoes_Monetarias", "3"},
              {"In_Situacao_PJ_Mes_Decla", "4"}},
             nosIniciais({"001033"}));
        // Variation "0" is accepted for the Simples and inactive bases, but on the clean
        // declaration "0" and null give 001035.
        caso("variação não se aplica", {{"In_Variacoes_Monetarias", "0"}}, nosIniciais({"001035"}));
        caso("variação nula", {{"In_Variacoes_Monetarias", QVariant()}}, nosIniciais({"001035"}));
        // The 2014 option.
        caso("setembro de 2014 sem opção", {{"In_mofg", "201409"}, {"Da_Periodo_Final", "3009"}},
             nosIniciais({"001038"}));
        caso("setembro de 2014 com alteração do critério",
             {{"In_mofg", "201409"},
              {"Da_Periodo_Final", "3009"},
              {"In_Situacao_PJ_Mes_Decla", "4"},
              {"In_Variacoes_Monetarias", "3"}},
             {});
        caso("dezembro de 2014 com alteração do critério",
             {{"In_mofg", "201412"},
              {"Da_Periodo_Final", "3112"},
              {"In_Situacao_PJ_Mes_Decla", "4"},
              {"In_Variacoes_Monetarias", "3"}},
             nosIniciais({"001038"}));
        caso("setembro de 2014 com opção",
             {{"In_mofg", "201409"}, {"Da_Periodo_Final", "3009"}, {"In_Opcao_MP", "1"}}, {});
    }
    void dadosIniciais() { confereAcrescimos(); }

    void representante_data()
    {
        colunas();
        casoRepresentante("nome em branco", {{"No_Representante", ""}}, noRepresentante({"001050"}));
        casoRepresentante("nome curto", {{"No_Representante", "Jo"}}, noRepresentante({"001060"}));
        casoRepresentante("nome só de números", {{"No_Representante", "123"}}, noRepresentante({"001070"}));
        // A missing CPF has its own code 001100, while a wrong digit, all zeros or a short CPF
        // give 001080.
        casoRepresentante("sem CPF", {{"Nu_CPF_Representante", QVariant()}}, noRepresentante({"001100"}));
        casoRepresentante("CPF com dígito errado", {{"Nu_CPF_Representante", "52998224724"}},
                          noRepresentante({"001080"}));
        casoRepresentante("CPF zerado", {{"Nu_CPF_Representante", "00000000000"}}, noRepresentante({"001080"}));
        casoRepresentante("CPF curto", {{"Nu_CPF_Representante", "5299822472"}}, noRepresentante({"001080"}));
        casoRepresentante("telefone sem DDD", {{"Nu_DDD_Telefone_Representante", QVariant()}},
                          noRepresentante({"000740"}));
        casoRepresentante("DDD sem telefone", {{"Nu_Telefone_Representante", ""}}, noRepresentante({"000770"}));
        casoRepresentante("fax sem DDD", {{"Nu_Fax_Representante", "32225555"}}, noRepresentante({"000780"}));
        casoRepresentante("e-mail sem arroba", {{"No_Email_Representante", "maria"}}, noRepresentante({"000830"}));
        casoRepresentante("sem nome do responsável", {{"No_Responsavel", ""}}, noRepresentante({"001120"}));
        casoRepresentante("nome do responsável curto", {{"No_Responsavel", "Jo"}}, noRepresentante({"001130"}));
        casoRepresentante("nome do responsável numérico", {{"No_Responsavel", "12345"}}, noRepresentante({"001140"}));
        casoRepresentante("sem CPF do responsável", {{"Nu_CPF_Responsavel", ""}}, noRepresentante({"001150"}));
        // The responsible's CPF shares the CPF-format code 001080 with the representative's.
        casoRepresentante("CPF do responsável errado", {{"Nu_CPF_Responsavel", "11144477736"}},
                          noRepresentante({"001080"}));
        // The CRC number and its state must come together, and the state must exist.
        casoRepresentante("CRC sem UF", {{"Co_UF_CRC_Responsavel", ""}}, noRepresentante({"001160"}));
        casoRepresentante("UF sem CRC", {{"Nu_CRC_Responsavel", QVariant()}}, noRepresentante({"001170"}));
        casoRepresentante("UF do CRC inexistente", {{"Co_UF_CRC_Responsavel", "XX"}}, noRepresentante({"001180"}));
        casoRepresentante("telefone do responsável curto", {{"Nu_Telefone_Responsavel", "12"}},
                          noRepresentante({"000760"}));
        casoRepresentante("DDD do fax do responsável sem número", {{"Nu_DDD_Fax_Responsavel", "11"}},
                          noRepresentante({"000820"}));
        casoRepresentante("DDD do fax do responsável inválido",
                          {{"Nu_DDD_Fax_Responsavel", "1"}, {"Nu_Fax_Responsavel", "32225555"}},
                          noRepresentante({"000800"}));
        casoRepresentante("e-mail do responsável sem ponto", {{"No_Email_Responsavel", "joao@exemplo"}},
                          noRepresentante({"000830"}));
    }
    void representante() { confereAcrescimos(); }

    // Without a representative row the verification reports the same two codes as a blank
    // responsible name and CPF.
    void semLinhaDeRepresentante()
    {
        BancoTeste bt;
        const qint64 id = InsereDeclaracaoLimpa(bt.banco());
        // ExcluiLinha returns the database error; an invalid error means the delete succeeded.
        QVERIFY(!ExcluiLinha(bt.banco(), QStringLiteral("REPRESENTANTE_RESPONSAVEL"), {{"Id_Declaracao", id}})
                     .isValid());
        QCOMPARE(verifica(bt.banco(), id), noRepresentante({"001120", "001150"}));
    }

    // #1 of the PIS/Cofins regime messages names the form or qualification.
    void nomeNaMensagem_data()
    {
        // A separate table, because these rows check message text and not the list of codes.
        QTest::addColumn<QVariantMap>("declaracao");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        QTest::newRow("000927") << QVariantMap{{"In_Forma_Tributacao", "0"},
                                               {"In_Regime_Apuracao_PisPasep_Cofins", "4"}}
                                << "000927" << "Lucro Real Trimestral";
        QTest::newRow("000929") << QVariantMap{{"In_Regime_Apuracao_PisPasep_Cofins", "2"}} << "000929"
                                << "Lucro Presumido";
        QTest::newRow("000928") << QVariantMap{{"In_Qualificacao", "01"},
                                               {"In_Forma_Tributacao", "0"},
                                               {"In_Regime_Apuracao_PisPasep_Cofins", "1"}}
                                << "000928" << "Banco comercial, de investimento, de desenvolvimento, múltiplo";
    }
    // The changes go straight into the inserted declaration, with no baseline run, since ERRO is
    // read directly and not diffed.
    void nomeNaMensagem()
    {
        QFETCH(QVariantMap, declaracao);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        BancoTeste bt;
        const qint64 id = InsereDeclaracaoLimpa(bt.banco(), declaracao);
        // The returned lines are ignored; the message text is read from ERRO.
        verifica(bt.banco(), id);
        QSqlQuery q(bt.banco());
        q.prepare(QStringLiteral("SELECT No_Mensagem FROM ERRO WHERE Nu_Mensagem = ?"));
        q.addBindValue(codigo);
        // Only the first row with the code is checked; if no row has that code, the test fails
        // here.
        QVERIFY(q.exec() && q.next());
        QVERIFY2(q.value(0).toString().contains(nome), qPrintable(q.value(0).toString()));
        // The "#1" placeholder must have been replaced by the name, not left in the stored
        // message.
        QVERIFY(!q.value(0).toString().contains(QStringLiteral("#1")));
    }
};

// Runs the test class without a GUI application object; the .moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstRegrasDeclaracao)
#include "tst_regrasdeclaracao.moc"
