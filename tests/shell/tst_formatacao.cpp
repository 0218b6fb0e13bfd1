/*
 * Checks the text-formatting routines of Formatacao with Qt Test data-driven slots: each *_data
 * slot builds a table of named rows, and its partner slot fetches the row's columns and compares
 * the routine's result with the expected text. Routines that report bad arguments take a
 * Mensageiro built over the shared test database and a fresh ApresentadorTeste, so each slot can
 * count what was shown. One BancoTeste is made in initTestCase and reused by every slot that needs
 * a database.
 */
#include "BancoTeste.h"
#include "Formatacao.h"

#include <QtTest>
#include <memory>

using namespace Formatacao;

class TstFormatacao : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void inverteData_data();
    void inverteData();
    void aplicaMascara_data();
    void aplicaMascara();
    void formataValor_data();
    void formataValor();
    void formataCPFCNPJ();
    void desformataCPFCNPJ_data();
    void desformataCPFCNPJ();
    void alinhaNumero_data();
    void alinhaNumero();
    void retiraCaractere();
    void traduzCaracteres();
    void traduzCaracteresParametroInvalido_data();
    void traduzCaracteresParametroInvalido();
    void posicaoTexto_data();
    void posicaoTexto();
    void posicaoTextoParametroInvalido_data();
    void posicaoTextoParametroInvalido();
    void campos_data();
    void campos();
    void quebraTexto_data();
    void quebraTexto();
    void barraFinal();
    void mesAnoPorExtenso_data();
    void mesAnoPorExtenso();

private:
    // Created once in initTestCase, before any test slot runs, and kept for the whole run; slots
    // reach its connection through banco() and its file path through caminho().
    std::unique_ptr<BancoTeste> m_banco;
};

void TstFormatacao::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
}

void TstFormatacao::inverteData_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("esperado");
    // Mode 0 moves the year to the front and mode 1 moves it back; any other mode yields an empty
    // string.
    QTest::newRow("DDMMAAAA para AAAAMMDD") << "25122014" << 0 << "20141225";
    QTest::newRow("AAAAMMDD para DDMMAAAA") << "20141225" << 1 << "25122014";
    QTest::newRow("modo desconhecido") << "25122014" << 2 << "";
    // The expected value shows how a six-character input is cut: the last four characters '1220'
    // come first, then '12', then '25', giving '12201225'.
    QTest::newRow("texto curto cortado por posição") << "251220" << 0 << "12201225";
}

void TstFormatacao::inverteData()
{
    QFETCH(QString, texto);
    QFETCH(int, modo);
    QFETCH(QString, esperado);
    QCOMPARE(InverteData(texto, modo), esperado);
}

void TstFormatacao::aplicaMascara_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("esperado");
    // Each '@' takes the next character of the text and every other mask character is copied as it
    // stands, so '022001' becomes '0220-01'.
    QTest::newRow("código de receita") << "022001" << "@@@@-@@" << "0220-01";
    QTest::newRow("CEI") << "123456789005" << "@@.@@@.@@@@@/@@" << "12.345.67890/05";
    // When the text runs out, the remaining '@' places become blanks; when the text is longer, the
    // leftover '23' is appended after the mask.
    QTest::newRow("texto curto deixa brancos") << "0220" << "@@@@-@@" << "0220-  ";
    QTest::newRow("excesso segue a máscara") << "02200123" << "@@@@-@@" << "0220-0123";
}

void TstFormatacao::aplicaMascara()
{
    QFETCH(QString, texto);
    QFETCH(QString, mascara);
    QFETCH(QString, esperado);
    QCOMPARE(AplicaMascara(texto, mascara), esperado);
}

void TstFormatacao::formataValor_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("esperado");
    // Types seen here: 1 and 2 are dates, 4 is CPF or CNPJ chosen by length, 5 is grouped money
    // with two decimals, 6 is the same without grouping, 7 has four decimals and 8 has two. Dates
    // are trimmed first, and a date of any other length comes back trimmed but otherwise
    // unchanged.
    QTest::newRow("data de seis dígitos") << "251214" << 1 << "25/12/14";
    QTest::newRow("data de oito dígitos no tipo 1") << " 25122014 " << 1 << "25/12/2014";
    QTest::newRow("data de sete dígitos inalterada") << " 2512201 " << 2 << "2512201";
    QTest::newRow("CNPJ") << "33333333000191" << 4 << "33.333.333/0001-91";
    // Only lengths 11 and 14 are formatted; a 13-character number is returned as given.
    QTest::newRow("CNPJ de 13 caracteres inalterado") << "3333333300019" << 4 << "3333333300019";
    QTest::newRow("CPF pelo tamanho") << "11144477735" << 4 << "111.444.777-35";
    QTest::newRow("ponto agrupa milhares") << "1.234" << 5 << "1.234,00";
    // Dots are dropped wherever they stand, so '1.23456' is read as 123456 and regrouped as
    // '123.456,00'.
    QTest::newRow("ponto agrupa também fora do lugar") << "1.23456" << 5 << "123.456,00";
    QTest::newRow("vírgula decimal") << "1234,5" << 5 << "1.234,50";
    QTest::newRow("valor agrupado arredondado") << "1.234.567,895" << 5 << "1.234.567,90";
    QTest::newRow("mais de quatro decimais") << "1,23456" << 5 << "1,23";
    // Rounding uses the exact value: 0,004999 is below 0,005 and gives '0,00'. Rounding first to
    // three places would give 0,005 and then '0,01'.
    QTest::newRow("arredonda pela casa seguinte, não em duas etapas") << "0,004999" << 5 << "0,00";
    // Halves go away from zero, so -0,125 becomes -0,13 rather than -0,12.
    QTest::newRow("arredonda para longe do zero") << "-0,125" << 8 << "-0,13";
    QTest::newRow("zero") << "0" << 5 << "0,00";
    // A negative value that rounds to zero loses its sign.
    QTest::newRow("negativo pequeno arredondado a zero") << "-0,001" << 5 << "0,00";
    QTest::newRow("negativo") << "-1.234,5" << 5 << "-1.234,50";
    QTest::newRow("sem agrupamento") << "1.234.567,5" << 6 << "1234567,50";
    QTest::newRow("taxa de quatro decimais") << "0,125" << 7 << "0,1250";
    QTest::newRow("taxa de quatro decimais arredondada") << "1,23456" << 7 << "1,2346";
    QTest::newRow("taxa de duas decimais arredondada") << "12,345" << 8 << "12,35";
    // At most fourteen integer digits are accepted, and leading zeros are not counted. A value
    // that reaches fifteen digits only after rounding gives an empty string: 99999999999999,995
    // rounds to 100000000000000,00.
    QTest::newRow("quatorze dígitos inteiros") << "99.999.999.999.999,99" << 5 << "99.999.999.999.999,99";
    QTest::newRow("zeros à esquerda não contam") << "000099999999999999" << 6 << "99999999999999,00";
    QTest::newRow("quinze dígitos inteiros recusado") << "100.000.000.000.000" << 5 << "";
    QTest::newRow("quinze dígitos depois de arredondar recusado") << "99999999999999,995" << 6 << "";
    // Text that does not parse as a number comes back trimmed but otherwise unchanged, while blank
    // text gives an empty string.
    QTest::newRow("duas vírgulas não é número") << "1,2,3" << 5 << "1,2,3";
    QTest::newRow("ponto nas decimais não é número") << "1,2.3" << 5 << "1,2.3";
    QTest::newRow("só o sinal não é número") << "-" << 5 << "-";
    QTest::newRow("valor que não é número") << " abc " << 5 << "abc";
    QTest::newRow("texto vazio") << "   " << 5 << "";
    QTest::newRow("tipo 0") << "123" << 0 << "";
    QTest::newRow("tipo 9") << "123" << 9 << "";
}

void TstFormatacao::formataValor()
{
    QFETCH(QString, texto);
    QFETCH(int, tipo);
    QFETCH(QString, esperado);
    QCOMPARE(FormataValor(texto, tipo), esperado);
}

void TstFormatacao::formataCPFCNPJ()
{
    // The input is trimmed and its digit count picks the mask. With '2' as the second argument, a
    // ten-digit input still takes the CPF mask, and the missing last place is left blank.
    QCOMPARE(FormataCPFCNPJ(" 11144477735 ", "1"), QStringLiteral("111.444.777-35"));
    QCOMPARE(FormataCPFCNPJ("11222333000181", "1"), QStringLiteral("11.222.333/0001-81"));
    QCOMPARE(FormataCPFCNPJ("1114447773", "2"), QStringLiteral("111.444.777-3 "));
}

void TstFormatacao::desformataCPFCNPJ_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    // In these rows, an 18-character punctuated CNPJ, a punctuated CPF and a bare 14-digit CNPJ
    // are accepted. A bare 11-digit CPF gives an empty string, and empty input stays empty.
    QTest::newRow("CNPJ pontuado") << "33.333.333/0001-91" << "33333333000191";
    QTest::newRow("CPF pontuado") << "111.444.777-35" << "11144477735";
    QTest::newRow("CNPJ sem pontuação") << "33333333000191" << "33333333000191";
    QTest::newRow("vazio") << "" << "";
    QTest::newRow("outro tamanho") << "11144477735" << "";
}

void TstFormatacao::desformataCPFCNPJ()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(DesformataCPFCNPJ(texto), esperado);
}

void TstFormatacao::alinhaNumero_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("largura");
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("esperado");
    // Mode 0 trims the text and pads it with zeros on the left, keeping a minus sign in front
    // ('-12' at width 5 gives '-0012'). Mode 1 pads with blanks on the right. Text longer than the
    // width, blank text, width zero or a mode above 1 each give an empty string.
    QTest::newRow("zeros à esquerda") << " 7 " << 3 << 0 << "007";
    QTest::newRow("largura exata") << "123" << 3 << 0 << "123";
    QTest::newRow("negativo mantém o sinal à frente") << "-12" << 5 << 0 << "-0012";
    QTest::newRow("brancos à direita") << "ab" << 4 << 1 << "ab  ";
    QTest::newRow("mais longo que a largura") << "12345" << 3 << 0 << "";
    QTest::newRow("texto vazio") << "  " << 3 << 0 << "";
    QTest::newRow("largura zero") << "7" << 0 << 0 << "";
    QTest::newRow("modo acima de 1") << "7" << 3 << 2 << "";
}

void TstFormatacao::alinhaNumero()
{
    QFETCH(QString, texto);
    QFETCH(int, largura);
    QFETCH(int, modo);
    QFETCH(QString, esperado);
    QCOMPARE(AlinhaNumero(texto, largura, modo), esperado);
}

void TstFormatacao::retiraCaractere()
{
    // The second argument is removed as a whole string, not as a set of characters. 'ab' never
    // occurs in 'a-b', so nothing changes, and an empty argument changes nothing either.
    QCOMPARE(RetiraCaractere("11.222.333/0001-81", "."), QStringLiteral("11222333/0001-81"));
    QCOMPARE(RetiraCaractere("a-b", "ab"), QStringLiteral("a-b"));
    QCOMPARE(RetiraCaractere("a-b", ""), QStringLiteral("a-b"));
}

void TstFormatacao::traduzCaracteres()
{
    EstadoTela tela;
    ApresentadorTeste apresentador;
    // A fresh screen state and presenter for each test, so the list of shown messages starts
    // empty.
    Mensageiro mensagens(m_banco->banco(), m_banco->caminho(), tela, apresentador);

    // Each character of the first list is replaced by the character at the same place in the
    // second list, so '\r' becomes '-' and '\n' becomes a blank. Positions 0 and 0 cover the whole
    // text. Positions 2 and 3 limit the change to the second and third characters, turning 'aaaa'
    // into 'abba'.
    QCOMPARE(TraduzCaracteres(mensagens, "linha\r\noutra", "\r\n", "- ", 0, 0), QStringLiteral("linha- outra"));
    QCOMPARE(TraduzCaracteres(mensagens, "aaaa", "a", "b", 2, 3), QStringLiteral("abba"));
    // The mapping is applied once to each character, not as a chain of replacements. 'a' to 'c',
    // 'b' to 'a' and 'c' to 'b' give 'cab'; replacing in sequence would end in 'bab'.
    QCOMPARE(TraduzCaracteres(mensagens, "abc", "abc", "cab", 1, 3), QStringLiteral("cab"));
    QVERIFY(apresentador.mostradas.isEmpty());
}

void TstFormatacao::traduzCaracteresParametroInvalido_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("para");
    QTest::addColumn<int>("primeira");
    QTest::addColumn<int>("ultima");
    // Each row breaks one rule. The text and the lists must not be empty, the lists must have the
    // same length, and the range must start at 1 or more, end no earlier than it starts and stay
    // within the text.
    QTest::newRow("texto vazio") << "" << "a" << "b" << 0 << 0;
    QTest::newRow("lista vazia") << "abc" << "" << "" << 0 << 0;
    QTest::newRow("listas de tamanhos diferentes") << "abc" << "ab" << "c" << 0 << 0;
    QTest::newRow("última antes da primeira") << "abc" << "a" << "b" << 3 << 2;
    QTest::newRow("primeira abaixo de 1") << "abc" << "a" << "b" << 0 << 2;
    QTest::newRow("última além do texto") << "abc" << "a" << "b" << 1 << 4;
}

void TstFormatacao::traduzCaracteresParametroInvalido()
{
    QFETCH(QString, texto);
    QFETCH(QString, de);
    QFETCH(QString, para);
    QFETCH(int, primeira);
    QFETCH(int, ultima);
    EstadoTela tela;
    ApresentadorTeste apresentador;
    Mensageiro mensagens(m_banco->banco(), m_banco->caminho(), tela, apresentador);

    // A rejected call returns a null string and shows exactly one critical message.
    QCOMPARE(TraduzCaracteres(mensagens, texto, de, para, primeira, ultima), QString());
    QCOMPARE(apresentador.mostradas.size(), 1);
    QCOMPARE(apresentador.mostradas[0].texto, QStringLiteral("Parâmetro Inválido"));
    QCOMPARE(apresentador.mostradas[0].estilo, Estilo::Critico);
}

void TstFormatacao::posicaoTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("parte");
    QTest::addColumn<int>("direcao");
    QTest::addColumn<int>("esperado");
    // Positions are 1-based and 0 means not found. Direction 1 finds the first occurrence and
    // direction 2 the last, so 'bc' in 'abcabc' is at 2 from the start and at 5 from the end. The
    // search is case-sensitive.
    QTest::newRow("do início") << "abcabc" << "bc" << 1 << 2;
    QTest::newRow("do fim") << "abcabc" << "bc" << 2 << 5;
    QTest::newRow("ausente") << "abcabc" << "cd" << 1 << 0;
    QTest::newRow("maiúsculas diferem") << "abc" << "B" << 1 << 0;
    QTest::newRow("texto inteiro") << "abc" << "abc" << 2 << 1;
}

void TstFormatacao::posicaoTexto()
{
    QFETCH(QString, texto);
    QFETCH(QString, parte);
    QFETCH(int, direcao);
    QFETCH(int, esperado);
    EstadoTela tela;
    ApresentadorTeste apresentador;
    Mensageiro mensagens(m_banco->banco(), m_banco->caminho(), tela, apresentador);

    // A valid call always yields a value, zero included, and shows no message.
    QCOMPARE(PosicaoTexto(mensagens, texto, parte, direcao), std::optional<int>(esperado));
    QVERIFY(apresentador.mostradas.isEmpty());
}

void TstFormatacao::posicaoTextoParametroInvalido_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("parte");
    QTest::addColumn<int>("direcao");
    // Empty text, an empty part, a direction other than 1 or 2, and a part longer than the text
    // are all rejected.
    QTest::newRow("texto vazio") << "" << "a" << 1;
    QTest::newRow("parte vazia") << "abc" << "" << 1;
    QTest::newRow("direção 0") << "abc" << "a" << 0;
    QTest::newRow("direção 3") << "abc" << "a" << 3;
    QTest::newRow("parte mais longa") << "ab" << "abc" << 1;
}

void TstFormatacao::posicaoTextoParametroInvalido()
{
    QFETCH(QString, texto);
    QFETCH(QString, parte);
    QFETCH(int, direcao);
    EstadoTela tela;
    ApresentadorTeste apresentador;
    Mensageiro mensagens(m_banco->banco(), m_banco->caminho(), tela, apresentador);

    // Rejection is signalled by an empty optional rather than by 0, together with one critical
    // message.
    QCOMPARE(PosicaoTexto(mensagens, texto, parte, direcao), std::nullopt);
    QCOMPARE(apresentador.mostradas.size(), 1);
    QCOMPARE(apresentador.mostradas[0].texto, QStringLiteral("Parâmetro Inválido"));
    QCOMPARE(apresentador.mostradas[0].estilo, Estilo::Critico);
}

void TstFormatacao::campos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("separador");
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("campo");
    // Fields are trimmed and numbered from 1, and a negative number counts from the end: -1 is the
    // last field and -3 the first of three. Zero or a number past the field count gives an empty
    // string. An empty separator splits on blanks, and empty text has no fields.
    QTest::newRow("primeiro campo aparado") << " a / b / c " << "/" << 3 << 1 << "a";
    QTest::newRow("último pelo fim") << "a/b/c" << "/" << 3 << -1 << "c";
    QTest::newRow("primeiro pelo fim") << "a/b/c" << "/" << 3 << -3 << "a";
    QTest::newRow("separador longo pelo fim") << "ab::cd::ef" << "::" << 3 << -2 << "cd";
    QTest::newRow("campos insuficientes") << "a/b/c" << "/" << 3 << 4 << "";
    QTest::newRow("n zero") << "a/b/c" << "/" << 3 << 0 << "";
    QTest::newRow("separador vazio é branco") << "um dois" << "" << 2 << 2 << "dois";
    QTest::newRow("texto vazio") << "" << "/" << 0 << 1 << "";
}

void TstFormatacao::campos()
{
    QFETCH(QString, texto);
    QFETCH(QString, separador);
    QFETCH(int, quantidade);
    QFETCH(int, n);
    QFETCH(QString, campo);
    QCOMPARE(ContaCampos(texto, separador), quantidade);
    // Both routines run on the same row, so the count and the field must agree on how the text is
    // split.
    QCOMPARE(ObtemCampo(texto, separador, n), campo);
}

void TstFormatacao::quebraTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QStringList>("linhas");
    // Lines break at the last blank that fits the width, and that blank is dropped. A word with no
    // blank is cut at the width, so 'abcdefgh' at width 3 gives 'abc', 'def' and 'gh'. The text is
    // trimmed first, and blank text or a width of zero gives no lines.
    QTest::newRow("duas palavras") << "abc defgh" << 5 << QStringList{"abc", "defgh"};
    QTest::newRow("branco na largura") << "abcd efg" << 5 << QStringList{"abcd", "efg"};
    QTest::newRow("palavra sem branco cortada") << "abcdefgh" << 3 << QStringList{"abc", "def", "gh"};
    // 'o rato roeu' is eleven characters, one over the width, so the first line stops at 'o rato'.
    QTest::newRow("frase") << "o rato roeu a roupa do rei" << 10
                           << QStringList{"o rato", "roeu a", "roupa do", "rei"};
    QTest::newRow("cabe numa linha") << "  um dois  " << 20 << QStringList{"um dois"};
    QTest::newRow("texto vazio") << "   " << 5 << QStringList{};
    QTest::newRow("largura zero") << "abc" << 0 << QStringList{};
}

void TstFormatacao::quebraTexto()
{
    QFETCH(QString, texto);
    QFETCH(int, largura);
    QFETCH(QStringList, linhas);
    QCOMPARE(QuebraTexto(texto, largura), linhas);
}

void TstFormatacao::barraFinal()
{
    // A slash is added only when missing, and an empty path stays empty rather than becoming '/'.
    // SemBarraFinal removes a trailing slash only when one is there.
    QCOMPARE(ComBarraFinal("/home/Ana/Declaracoes Gravadas"), QStringLiteral("/home/Ana/Declaracoes Gravadas/"));
    QCOMPARE(ComBarraFinal("/home/Ana/"), QStringLiteral("/home/Ana/"));
    QCOMPARE(ComBarraFinal(""), QString());
    QCOMPARE(SemBarraFinal("/home/Ana/"), QStringLiteral("/home/Ana"));
    QCOMPARE(SemBarraFinal("/home/Ana"), QStringLiteral("/home/Ana"));
}

void TstFormatacao::mesAnoPorExtenso_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<bool>("completo");
    QTest::addColumn<QString>("esperado");
    // The input is the year followed by the month. false gives the three-letter month and true the
    // full name, both in capitals and followed by the year. A month outside 1 to 12 gives an empty
    // string.
    QTest::newRow("abreviado") << "201408" << false << "AGO 2014";
    QTest::newRow("completo") << "201408" << true << "AGOSTO 2014";
    QTest::newRow("acento em maiúscula") << "201503" << true << "MARÇO 2015";
    QTest::newRow("mês inexistente") << "201413" << false << "";
}

void TstFormatacao::mesAnoPorExtenso()
{
    QFETCH(QString, mes);
    QFETCH(bool, completo);
    QFETCH(QString, esperado);
    QCOMPARE(MesAnoPorExtenso(m_banco->banco(), mes, completo), esperado);
}

// Runs every private slot without a GUI application; the moc include supplies the Q_OBJECT code
// for a class declared in this .cpp file.
QTEST_GUILESS_MAIN(TstFormatacao)
#include "tst_formatacao.moc"
