/*
 * Data-driven Qt tests pin down the Validacao helpers: content classification, modulo-11 weight
 * sums and check digits, the CNPJ, CPF, CEI, deposit, revenue-code, process, CNJ and DComp
 * numbers, dates and their comparison, and the start date of an assessment period. Each *_data
 * slot fills a table of named rows, and its partner fetches one row at a time and compares the
 * helper's answer with it. The slots that need a database share one BancoTeste. That BancoTeste is
 * built in initTestCase, which QtTest runs before every other slot.
 */
#include "BancoTeste.h"
#include "Validacao.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using namespace Validacao;

namespace {
// A CNPJ that ValidaCNPJ accepts in the cnpj rows; the process and DComp rows use it as the
// declarant's number, and its root 11222333 starts the composite numbers in dvDCompContribuinte.
const QString CNPJDeclarante = QStringLiteral("11222333000181");
}

class TstValidacao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void tipoConteudo_data();
    void tipoConteudo();
    void somasPesos();
    void modulo11_data();
    void modulo11();
    void cnpj_data();
    void cnpj();
    void cpf_data();
    void cpf();
    void cei_data();
    void cei();
    void documentoPorTamanho();
    void deposito_data();
    void deposito();
    void receita_data();
    void receita();
    void numeroProcesso_data();
    void numeroProcesso();
    void processoCNJ_data();
    void processoCNJ();
    void numeroDComp_data();
    void numeroDComp();
    void dvDComp_data();
    void dvDComp();
    void dvDCompContribuinte_data();
    void dvDCompContribuinte();
    void data_data();
    void data();
    void comparaDatas_data();
    void comparaDatas();
    void dataInicialPA_data();
    void dataInicialPA();
    void existeUF();
    void receitaPertenceGrupo();

private:
    // Created once in initTestCase and kept for the whole run; dataInicialPA, existeUF and
    // receitaPertenceGrupo all reach the database through its banco().
    std::unique_ptr<BancoTeste> m_banco;
};

void TstValidacao::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
}

// The rows fix the code TipoConteudo returns: 0 for empty text or a lone minus, 1 for digits only,
// 2 for digits mixed with letters or blanks, 3 for letters and blanks, 4 when any other character
// appears (a dot, an accented letter, a minus that does not lead a digit string), 5 for blanks
// only and 6 for a minus followed by digits.
void TstValidacao::tipoConteudo_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("tipo");
    QTest::newRow("vazio") << "" << 0;
    QTest::newRow("menos sozinho") << "-" << 0;
    QTest::newRow("só dígitos") << "0123" << 1;
    QTest::newRow("dígitos e letras") << "12ab" << 2;
    QTest::newRow("dígitos e branco") << "1 2" << 2;
    QTest::newRow("letras e brancos") << "Ab cD" << 3;
    QTest::newRow("ponto") << "12.3" << 4;
    // Accented letters do not count as letters here, so this row lands in 4 together with the dot.
    QTest::newRow("letra acentuada") << "ação" << 4;
    QTest::newRow("menos no meio") << "1-2" << 4;
    QTest::newRow("menos antes de letras") << "-abc" << 4;
    QTest::newRow("só brancos") << "   " << 5;
    QTest::newRow("negativo") << "-12" << 6;
}

void TstValidacao::tipoConteudo()
{
    QFETCH(QString, texto);
    QFETCH(int, tipo);
    QCOMPARE(TipoConteudo(texto), tipo);
}

void TstValidacao::somasPesos()
{
    // Ten ones: the weights run 2..9 and start again, or 9..2 and start again.
    QCOMPARE(SomaPesosCrescentes("1111111111", 1, 10), 49);
    // With every digit 1 the sum is just the weights: ascending gives 2+3+…+9 = 44 plus 2+3 for
    // the two restarted positions, 49; descending gives 9+8+…+2 = 44 plus 9+8, 61.
    QCOMPARE(SomaPesosDecrescentes("1111111111", 1, 10), 61);
    // The first position summed takes the first weight.
    QCOMPARE(SomaPesosCrescentes("123", 2, 3), 13);
    // Only positions 2 to 3, the digits 2 and 3, are summed: ascending 2·2 + 3·3 = 13, descending
    // 2·9 + 3·8 = 42.
    QCOMPARE(SomaPesosDecrescentes("123", 2, 3), 42);
}

// posicao is the 1-based place of the check digit, and the digits before it are weighted from the
// right, 2 up to pesoMaximo and then restarting; the digit is 11 minus the sum's remainder mod 11,
// with 0 when that is not a single digit.
void TstValidacao::modulo11_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<int>("pesoMaximo");
    QTest::addColumn<bool>("confere");
    QTest::addColumn<QString>("digito");
    // The twelve digits 112223330001 give 5+4+6+4+18+24+21+18+0+0+0+2 = 102, 102 mod 11 = 3, and
    // 11 − 3 = 8.
    QTest::newRow("primeiro DV do CNPJ") << "11222333000181" << 13 << 9 << true << "8";
    QTest::newRow("segundo DV do CNPJ") << "11222333000181" << 14 << 9 << true << "1";
    QTest::newRow("DV errado") << "11222333000182" << 14 << 9 << false << "1";
    // 6·2 = 12 leaves remainder 1, and 11 − 1 = 10 is not a digit, so the digit is 0; remainder 0
    // in the next row also gives 0.
    QTest::newRow("resto 1 dá zero") << "60" << 2 << 9 << true << "0";
    QTest::newRow("resto 0 dá zero") << "00" << 2 << 9 << true << "0";
    // With pesoMaximo 10 the nine CPF digits 111444777 take weights 10 down to 2:
    // 10+9+8+28+24+20+28+21+14 = 162, remainder 8, digit 11 − 8 = 3.
    QTest::newRow("peso máximo 10 do CPF") << "11144477735" << 10 << 10 << true << "3";
    // A non-digit makes the check fail and makes the calculation return an empty string instead of
    // a digit.
    QTest::newRow("caractere não numérico") << "a1" << 2 << 9 << false << "";
}

void TstValidacao::modulo11()
{
    QFETCH(QString, texto);
    QFETCH(int, posicao);
    QFETCH(int, pesoMaximo);
    QFETCH(bool, confere);
    QFETCH(QString, digito);
    QCOMPARE(ConfereDVModulo11(texto, posicao, pesoMaximo), confere);
    // Both functions run on every row, so the check and the calculation must agree for the same
    // position and weight range.
    QCOMPARE(CalculaDVModulo11(texto, posicao, pesoMaximo), digito);
}

void TstValidacao::cnpj_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::newRow("válido") << "11222333000181" << true;
    // Surrounding blanks are ignored, but a blank inside, punctuation or a length other than 14 is
    // refused.
    QTest::newRow("válido com brancos em volta") << " 11222333000181 " << true;
    QTest::newRow("último dígito alterado") << "11222333000182" << false;
    // All zeros and a branch number of 0000 are refused even when their check digits work out.
    QTest::newRow("catorze zeros") << "00000000000000" << false;
    QTest::newRow("filial 0000 com DV certo") << "11222333000009" << false;
    QTest::newRow("branco no meio") << "1122233 000181" << false;
    QTest::newRow("pontuado") << "11.222.333/0001-81" << false;
    QTest::newRow("treze dígitos") << "1122233300018" << false;
}

void TstValidacao::cnpj()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidaCNPJ(texto), valido);
}

void TstValidacao::cpf_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::newRow("válido") << "11144477735" << true;
    // Of the two repeated-digit inputs, only the zeros are refused; eleven ones pass.
    QTest::newRow("onze uns passam") << "11111111111" << true;
    QTest::newRow("onze zeros") << "00000000000" << false;
    QTest::newRow("último dígito alterado") << "11144477736" << false;
    // Changing the tenth digit must also fail, so both check digits are verified.
    QTest::newRow("penúltimo dígito alterado") << "11144477745" << false;
    QTest::newRow("branco no meio") << "1114447 735" << false;
    QTest::newRow("dez dígitos") << "1114447773" << false;
}

void TstValidacao::cpf()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidaCPF(texto), valido);
}

void TstValidacao::cei_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::newRow("válido") << "123456789005" << true;
    // A blank CEI counts as valid; otherwise it needs 12 digits, a matching check digit, an
    // eleventh digit of 0, 6, 7, 8 or 9, ten leading digits that are not all equal, and no leading
    // 00.
    QTest::newRow("vazio") << "  " << true;
    QTest::newRow("DV errado") << "123456789006" << false;
    QTest::newRow("dígito 11 fora de 0 6 7 8 9") << "123456789010" << false;
    QTest::newRow("dez primeiros iguais") << "111111111102" << false;
    QTest::newRow("começa com 00") << "003456789001" << false;
    QTest::newRow("zeros") << "000000000000" << false;
    QTest::newRow("onze dígitos") << "12345678900" << false;
    QTest::newRow("treze dígitos") << "1234567890050" << false;
}

void TstValidacao::cei()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidaCEI(texto), valido);
}

void TstValidacao::documentoPorTamanho()
{
    QVERIFY(ValidaCPFouCNPJ(u"11144477735"));
    QVERIFY(ValidaCPFouCNPJ(u"11222333000181"));
    // The rule is picked by length, 11 for CPF and 14 for CNPJ, so a valid 12-digit CEI is
    // refused.
    QVERIFY(!ValidaCPFouCNPJ(u"123456789005"));
    QVERIFY(ValidaCNPJouCEI("11222333000181"));
    QVERIFY(ValidaCNPJouCEI("123456789005"));
    QVERIFY(!ValidaCNPJouCEI("11144477735"));
    // ValidaCEI accepts a blank value, but the combined check refuses an empty string.
    QVERIFY(!ValidaCNPJouCEI(""));
}

void TstValidacao::deposito_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::newRow("válida") << "1234567890123452" << true;
    // An empty identification is accepted; a filled one needs 16 digits, a matching check digit
    // and not all zeros.
    QTest::newRow("vazia") << "" << true;
    QTest::newRow("DV errado") << "1234567890123453" << false;
    QTest::newRow("zeros") << "0000000000000000" << false;
    QTest::newRow("quinze dígitos") << "123456789012345" << false;
    QTest::newRow("branco no meio") << "12345678 0123452" << false;
}

void TstValidacao::deposito()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidaIdentificacaoDeposito(texto), valido);
}

void TstValidacao::receita_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("valido");
    // A four-digit code passes when it checks under one of the three weight sets named in the
    // rows; 1001 checks under none, and blanks, letters or three digits fail outright.
    QTest::newRow("pesos 8 4 2") << "0220" << true;
    QTest::newRow("pesos 2 4 8") << "2089" << true;
    QTest::newRow("pesos 1 3 4") << "1000" << true;
    QTest::newRow("nenhum peso") << "1001" << false;
    QTest::newRow("branco no meio") << "10 0" << false;
    QTest::newRow("três dígitos") << "107" << false;
    QTest::newRow("letras") << "abcd" << false;
}

void TstValidacao::receita()
{
    QFETCH(QString, codigo);
    QFETCH(bool, valido);
    QCOMPARE(ConfereDVReceita(codigo), valido);
}

void TstValidacao::numeroProcesso_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<int>("resultado");
    // ValidaNumeroProcesso returns 0 for accepted numbers, a blank one included, and 1 for refused
    // ones; it checks lengths 17, 21 and 23, and 16 digits fail.
    QTest::newRow("vazio") << "  " << CNPJDeclarante << 0;
    QTest::newRow("17 dígitos") << "12345678901234598" << CNPJDeclarante << 0;
    // In the 17-digit form a remainder of 0 calls for check digit 1, not 0, and the number must
    // begin with 1.
    QTest::newRow("17 com resto 0 dando DV 1") << "10000000000000315" << CNPJDeclarante << 0;
    QTest::newRow("17 com DV 0 no resto 0") << "10000000000000307" << CNPJDeclarante << 1;
    QTest::newRow("17 sem o 1 inicial") << "20000000000000018" << CNPJDeclarante << 1;
    QTest::newRow("17 com branco") << "1234567890123 598" << CNPJDeclarante << 1;
    QTest::newRow("21 dígitos") << "123456789012345678988" << CNPJDeclarante << 0;
    QTest::newRow("21 com DV errado") << "123456789012345678989" << CNPJDeclarante << 1;
    // The 23-digit form is tied to the declarant: the same number is accepted with CNPJDeclarante
    // and refused with another CNPJ.
    QTest::newRow("23 do declarante") << "12345678901234567890152" << CNPJDeclarante << 0;
    QTest::newRow("23 de outro declarante") << "12345678901234567890152" << "11444777000161" << 1;
    QTest::newRow("23 com DV errado") << "12345678901234567890151" << CNPJDeclarante << 1;
    QTest::newRow("16 dígitos") << "1234567890123459" << CNPJDeclarante << 1;
}

void TstValidacao::numeroProcesso()
{
    QFETCH(QString, numero);
    QFETCH(QString, cnpj);
    QFETCH(int, resultado);
    QCOMPARE(ValidaNumeroProcesso(numero, cnpj), resultado);
}

void TstValidacao::processoCNJ_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("resultado");
    QTest::newRow("válido") << "00000018820148260100" << 0;
    // ValidaProcessoCNJ returns 0 when valid, 1 for a wrong check pair, 2 for a length other than
    // 20 or a non-digit, and 3 for an excluded segment; this row differs from the valid one in
    // both its check pair and its segment digit.
    QTest::newRow("segmento excluído") << "00000014020145260100" << 3;
    QTest::newRow("DV errado") << "00000018720148260100" << 1;
    QTest::newRow("19 dígitos") << "0000001882014826010" << 2;
    QTest::newRow("letra") << "0000001882014826010A" << 2;
}

void TstValidacao::processoCNJ()
{
    QFETCH(QString, numero);
    QFETCH(int, resultado);
    QCOMPARE(ValidaProcessoCNJ(numero), resultado);
}

void TstValidacao::numeroDComp_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("valido");
    // The 24 digits carry a date ddmmyy in positions 11 to 16 (150314 here) that must exist, so
    // 29/02/00 passes and 31/02/05 fails; digit 17 may not be 3, digit 18 may not be 0, and the
    // final check digit must match.
    QTest::newRow("válido") << "123456789015031413040134" << true;
    QTest::newRow("29/02/00") << "123456789029020013041029" << true;
    QTest::newRow("31/02/05") << "123456789031020513040111" << false;
    QTest::newRow("dígito 17 igual a 3") << "123456789015031433041004" << false;
    QTest::newRow("dígito 18 igual a 0") << "123456789015031410041091" << false;
    QTest::newRow("DV errado") << "123456789015031413040135" << false;
    // Unlike ConfereDVDComp below, this check refuses an empty number.
    QTest::newRow("24 zeros") << "000000000000000000000000" << false;
    QTest::newRow("vazio") << "" << false;
    QTest::newRow("23 dígitos") << "12345678901503141304013" << false;
}

void TstValidacao::numeroDComp()
{
    QFETCH(QString, numero);
    QFETCH(bool, valido);
    QCOMPARE(ValidaNumeroDComp(numero), valido);
}

void TstValidacao::dvDComp_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("contribuinte");
    QTest::addColumn<int>("resultado");
    // ConfereDVDComp returns 0 when everything checks, 1 when the number's own check digit is
    // wrong or it holds a blank, and 2 when the contributor's digits do not match; tipo 1 reads
    // the contributor as a CNPJ and tipo 2 as a CPF. An empty number gives 0.
    QTest::newRow("sem contribuinte") << "123456789015031413040134" << 1 << "" << 0;
    QTest::newRow("DV do número errado") << "123456789015031413040135" << 1 << "" << 1;
    QTest::newRow("vazio") << "" << 1 << "" << 0;
    QTest::newRow("branco no meio") << "12345678901503141304 134" << 1 << "" << 1;
    QTest::newRow("CNPJ que confere") << "123456789015031413041025" << 1 << CNPJDeclarante << 0;
    QTest::newRow("CNPJ de outro") << "123456789015031413041025" << 1 << "11444777000161" << 2;
    // A number that checks with no contributor still fails once a CNPJ is given, because the
    // contributor's digits then take part in the check.
    QTest::newRow("CNPJ sem os dígitos dele") << "123456789015031413040134" << 1 << CNPJDeclarante << 2;
    QTest::newRow("CPF que confere") << "123456789015031413040720" << 2 << "11144477735" << 0;
    QTest::newRow("mesmo número tomado como CNPJ") << "123456789015031413040720" << 1 << "11144477735" << 2;
}

void TstValidacao::dvDComp()
{
    QFETCH(QString, numero);
    QFETCH(int, tipo);
    QFETCH(QString, contribuinte);
    QFETCH(int, resultado);
    QCOMPARE(ConfereDVDComp(numero, tipo, contribuinte), resultado);
    // With no contributor, ValidaDVDComp must return the same code as ConfereDVDComp, so those
    // rows test both functions.
    if (contribuinte.isEmpty())
        QCOMPARE(ValidaDVDComp(numero), resultado);
}

void TstValidacao::dvDCompContribuinte_data()
{
    QTest::addColumn<QString>("composto");
    QTest::addColumn<int>("resultado");
    // An 8-digit root alone, or a 20-character composite that checks, gives 0; a wrong check, 19
    // characters, or a 9-digit CPF root that makes 21 characters gives 1.
    QTest::newRow("só a raiz") << "11222333" << 0;
    QTest::newRow("confere") << "11222333123456789010" << 0;
    QTest::newRow("não confere") << "11222333123456789001" << 1;
    QTest::newRow("19 caracteres") << "1122233312345678901" << 1;
    QTest::newRow("raiz de CPF tem 21") << "111444777123456789007" << 1;
}

void TstValidacao::dvDCompContribuinte()
{
    QFETCH(QString, composto);
    QFETCH(int, resultado);
    QCOMPARE(ValidaDVDCompContribuinte(composto), resultado);
}

void TstValidacao::data_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    // Dates come as ddmmyyyy, ddmmyy or dd/mm/yyyy. 2000 and 2004 have 29 February while 2001 and
    // 1900 do not; the two-digit year 00 counts as a leap year and 01 does not.
    QTest::newRow("29/02/2000") << "29022000" << true;
    QTest::newRow("29/02/00") << "290200" << true;
    QTest::newRow("29/02/2004 com barras") << "29/02/2004" << true;
    QTest::newRow("29/02/2001") << "29022001" << false;
    QTest::newRow("29/02/01") << "290201" << false;
    QTest::newRow("29/02/1900") << "29021900" << false;
    QTest::newRow("28/02/2001") << "28022001" << true;
    QTest::newRow("30/04") << "30042014" << true;
    QTest::newRow("31/04") << "31042014" << false;
    QTest::newRow("31/12") << "31122014" << true;
    QTest::newRow("32/01") << "32012014" << false;
    // Day 0, day 32, month 13 and 31 April are all refused.
    QTest::newRow("dia zero") << "00012014" << false;
    QTest::newRow("mês 13") << "01132014" << false;
    // Other lengths, letters, blanks and empty text fail.
    QTest::newRow("cinco dígitos") << "01012" << false;
    QTest::newRow("sete dígitos") << "0101201" << false;
    QTest::newRow("letras") << "ab012014" << false;
    QTest::newRow("branco") << "01 12014" << false;
    QTest::newRow("vazio") << "" << false;
}

void TstValidacao::data()
{
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    QCOMPARE(ValidaData(texto), valida);
}

void TstValidacao::comparaDatas_data()
{
    QTest::addColumn<QString>("primeira");
    QTest::addColumn<QString>("segunda");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<int>("layout");
    QTest::addColumn<std::optional<int>>("resultado");
    // 0 means equal, 1 that the second date is earlier and 2 that it is later; the year decides
    // before month and day, so 26/11 comes before 25/12 and 01/01/2015 comes after 25/12/2014.
    QTest::newRow("iguais") << "25122014" << "25122014" << 8 << 0 << std::optional<int>(0);
    QTest::newRow("segunda anterior") << "25122014" << "26112014" << 8 << 0 << std::optional<int>(1);
    QTest::newRow("segunda posterior no ano seguinte") << "25122014" << "01012015" << 8 << 0
                                                       << std::optional<int>(2);
    // With six digits the two-digit years decide: 15 comes after 14, giving 2.
    QTest::newRow("seis dígitos") << "251214" << "010115" << 6 << 0 << std::optional<int>(2);
    // Layout 1 accepts the slashes while tamanho stays 8, the number of digits.
    QTest::newRow("com barras") << "25/12/2014" << "24/12/2014" << 8 << 1 << std::optional<int>(1);
    // There is no result when a date's length disagrees with tamanho, when tamanho is 7, when the
    // dates are empty, or when the layout is 2.
    QTest::newRow("tamanhos diferentes") << "25122014" << "251214" << 8 << 0 << std::optional<int>();
    QTest::newRow("tamanho 7") << "25122014" << "25122014" << 7 << 0 << std::optional<int>();
    QTest::newRow("vazias") << "" << "" << 8 << 0 << std::optional<int>();
    QTest::newRow("layout 2") << "25122014" << "25122014" << 8 << 2 << std::optional<int>();
}

void TstValidacao::comparaDatas()
{
    QFETCH(QString, primeira);
    QFETCH(QString, segunda);
    QFETCH(int, tamanho);
    QFETCH(int, layout);
    QFETCH(std::optional<int>, resultado);
    QCOMPARE(ComparaDatas(primeira, segunda, tamanho, layout), resultado);
}

void TstValidacao::dataInicialPA_data()
{
    QTest::addColumn<QString>("periodicidade");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("dia");
    QTest::addColumn<QString>("inicio");
    // The answer is yyyymmdd. Periodicities A and M start on day 1 of the year or of mes. E, U and
    // B, and a quarterly period with no month, give 00000000.
    QTest::newRow("anual") << "A" << "2013" << "" << "00" << "00" << "20130101";
    QTest::newRow("semestral") << "E" << "2014" << "" << "01" << "00" << "00000000";
    QTest::newRow("quadrimestral") << "U" << "2014" << "" << "01" << "00" << "00000000";
    QTest::newRow("bimestral") << "B" << "2014" << "" << "01" << "00" << "00000000";
    // Quarterly periods start on the first month of the quarter, found from the month number (05
    // gives 20140401) or from the month's name in texto (Novembro gives 20141001).
    QTest::newRow("trimestral pelo número do mês") << "T" << "2014" << "05" << "05" << "00" << "20140401";
    QTest::newRow("trimestral pelo nome do mês") << "T" << "2014" << "Novembro" << "11" << "00" << "20141001";
    QTest::newRow("trimestral sem mês") << "T" << "2014" << "" << "" << "00" << "00000000";
    QTest::newRow("mensal") << "M" << "2014" << "" << "05" << "00" << "20140501";
    QTest::newRow("primeira quinzena") << "Q" << "2014" << "" << "05" << "01" << "20140501";
    // Fortnight 02 starts on day 16, ten-day periods 02 and 03 start on days 11 and 21, and daily
    // periods start on dia itself.
    QTest::newRow("segunda quinzena") << "Q" << "2014" << "" << "05" << "02" << "20140516";
    QTest::newRow("primeiro decêndio") << "X" << "2014" << "" << "05" << "01" << "20140501";
    QTest::newRow("segundo decêndio") << "X" << "2014" << "" << "05" << "02" << "20140511";
    QTest::newRow("terceiro decêndio") << "X" << "2014" << "" << "05" << "03" << "20140521";
    QTest::newRow("diária") << "D" << "2014" << "" << "05" << "17" << "20140517";
    // Weekly periods start on day 1 of the month before, which crosses into the previous year for
    // January.
    QTest::newRow("semanal em janeiro") << "S" << "2014" << "" << "01" << "01" << "20131201";
    QTest::newRow("semanal em outubro") << "S" << "2014" << "" << "10" << "02" << "20140901";
}

void TstValidacao::dataInicialPA()
{
    QFETCH(QString, periodicidade);
    QFETCH(QString, ano);
    QFETCH(QString, texto);
    QFETCH(QString, mes);
    QFETCH(QString, dia);
    QFETCH(QString, inicio);
    QCOMPARE(DataInicialPA(m_banco->banco(), periodicidade, ano, texto, mes, dia), inicio);
}

void TstValidacao::existeUF()
{
    // Known abbreviations are found through the shared database; XX and the empty string are not.
    QVERIFY(ExisteUF(m_banco->banco(), "SP"));
    QVERIFY(ExisteUF(m_banco->banco(), "AC"));
    QVERIFY(!ExisteUF(m_banco->banco(), "XX"));
    QVERIFY(!ExisteUF(m_banco->banco(), ""));
}

void TstValidacao::receitaPertenceGrupo()
{
    // A revenue code of our own, so that the test does not hang on the table's contents.
    QSqlQuery insere(m_banco->banco());
    // The row is stored in group 05 under code 999901, and the lookups below find it from its
    // first four digits, 9999.
    QVERIFY(insere.prepare("INSERT INTO TRIBUTO (In_Grupo_Tributo, Co_Receita, No_Receita, In_Periodicidade, "
                           "In_KWD) VALUES ('05', '999901', 'Receita de teste', 'M', 'N')"));
    QVERIFY2(insere.exec(), qPrintable(insere.lastError().text()));

    const QSqlDatabase& banco = m_banco->banco();
    QVERIFY(ReceitaPertenceGrupo(banco, "9999", "05"));
    // Surrounding blanks are trimmed, while another group or an empty code does not match.
    QVERIFY(ReceitaPertenceGrupo(banco, " 9999 ", "05"));
    QVERIFY(!ReceitaPertenceGrupo(banco, "9999", "01"));
    QVERIFY(!ReceitaPertenceGrupo(banco, "", "05"));

    // With the last argument false, 9999 matches group 01 although it is stored under 05; with
    // true, only its own group 05 matches, and a blank code passes.
    QVERIFY(ReceitaDepositoPertenceGrupo(banco, "9999", "01", false));
    QVERIFY(ReceitaDepositoPertenceGrupo(banco, "  ", "01", true));
    QVERIFY(!ReceitaDepositoPertenceGrupo(banco, "9999", "01", true));
    QVERIFY(ReceitaDepositoPertenceGrupo(banco, "9999", "05", true));
}

QTEST_GUILESS_MAIN(TstValidacao)
#include "tst_validacao.moc"
