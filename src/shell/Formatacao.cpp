/*
 * Converts texts between their stored and displayed forms. Masks put characters into "@" places,
 * and dates, CPF and CNPJ use fixed masks from TabelaFormatos. Amounts go from text through
 * NumeroRegional and arredonda to Moeda, which writes the decimals and grouping that the format
 * calls for. The functions keep no state and need no call order. Only TraduzCaracteres and
 * PosicaoTexto report bad parameters to the user, and only MesAnoPorExtenso reads the database.
 */
#include "Formatacao.h"

#include "Mensagens.h"
#include "Moeda.h"
#include "RetornaDados.h"

#include <array>

namespace Formatacao {

namespace {

// TabelaFormatos, indexed by kind - 1.
const std::array<QString, 8> TabelaFormatos = {
    QStringLiteral("@@/@@/@@"),
    QStringLiteral("@@/@@/@@@@"),
    QStringLiteral("@@@.@@@.@@@-@@"),
    QStringLiteral("@@.@@@.@@@/@@@@-@@"),
    QStringLiteral("###,###,###,##0.#0"),
    QStringLiteral("###########0.#0"),
    QStringLiteral("##0.#000"),
    QStringLiteral("##0.#0"),
};

// These are the third and fourth entries, shared by FormataValor kinds 3 and 4 and by
// FormataCPFCNPJ.
const QString MascaraCPF = TabelaFormatos[2];
const QString MascaraCNPJ = TabelaFormatos[3];

void ParametroInvalido(Mensageiro& mensagens)
{
    mensagens.MensagemLiteral(QStringLiteral("Parâmetro Inválido"), Estilo::Critico);
}

// Fourteen integer digits plus at most four decimals make eighteen digits, which still fit the
// std::int64_t built in arredonda.
constexpr int MaximoDigitosInteiros = 14;

// A number written in the regional form: "." marks the thousands and is
// ignored wherever it stands in the integer part, "," starts the decimals.
struct NumeroRegional {
    bool negativo = false;
    QString inteiros; // without leading zeros
    QString decimais;
};

// The text is taken by copy because it is edited. "-1.234,5" gives negativo, "1234" and "5". A
// lone "-" or "," leaves both parts empty and gives nothing; a second "," lands in the decimals
// and fails the digit test. Leading zeros are removed only after the checks, so "000" is a number
// with an empty integer part.
std::optional<NumeroRegional> leNumeroRegional(QString t)
{
    NumeroRegional n;
    if (t.startsWith('-')) {
        n.negativo = true;
        t.remove(0, 1);
    }
    const qsizetype virgula = t.indexOf(',');
    n.inteiros = (virgula < 0 ? t : t.left(virgula)).remove('.');
    n.decimais = virgula < 0 ? QString() : t.mid(virgula + 1);
    if (n.inteiros.isEmpty() && n.decimais.isEmpty())
        return std::nullopt;
    for (const QChar c : n.inteiros + n.decimais)
        if (!c.isDigit())
            return std::nullopt;
    while (n.inteiros.startsWith('0'))
        n.inteiros.remove(0, 1);
    return n;
}

// Rounded half away from zero to casas decimals (at most four); nothing when
// the integer part does not fit an amount.
std::optional<Moeda> arredonda(const NumeroRegional& n, int casas)
{
    if (n.inteiros.size() > MaximoDigitosInteiros)
        return std::nullopt;
    // Padding to casas + 1 makes decimais[casas] exist: that digit decides the rounding, and any
    // digits after it are dropped. "1234" and "567" at 2 places give v = 123456; the '7' raises it
    // to 123457, and the loop below scales it to 12345700 ten-thousandths.
    const QString decimais = n.decimais.leftJustified(casas + 1, '0');
    std::int64_t v = (n.inteiros + decimais.left(casas)).toLongLong();
    if (decimais[casas] >= '5')
        ++v;
    for (int i = casas; i < 4; ++i)
        v *= 10;
    const Moeda m = Moeda::deDecimosMilesimos(n.negativo ? -v : v);
    // Rounding can carry into a new digit: "99999999999999,995" at 2 places becomes fifteen
    // integer digits and is refused.
    if (m.digitosInteiros() > MaximoDigitosInteiros)
        return std::nullopt;
    return m;
}

// The number of decimals and the grouping come from the format itself:
// the characters after "." and whether it holds ",".
QString FormataNumero(const QString& texto, const QString& formato)
{
    const std::optional<NumeroRegional> numero = leNumeroRegional(texto);
    if (!numero)
        return texto;
    // The places are the characters after "."; "##0.#000" gives 8 - 3 - 1 = 4.
    const int casas = static_cast<int>(formato.size() - formato.indexOf('.') - 1);
    const std::optional<Moeda> valor = arredonda(*numero, casas);
    // An amount that is too large gives empty text, not the original.
    return valor ? valor->formataDecimais(casas, formato.contains(',')) : QString();
}

} // namespace

// "12345678901" in "@@@.@@@.@@@-@@" gives "123.456.789-01"; "1234" gives "123.4  .   -  ".
QString AplicaMascara(const QString& texto, const QString& mascara)
{
    QString r;
    int proximo = 0;
    for (const QChar c : mascara) {
        if (c != '@')
            r += c;
        else if (proximo < texto.size())
            r += texto[proximo++];
        else
            r += ' ';
    }
    return r + texto.mid(proximo);
}

QString InverteData(const QString& texto, int modo)
{
    switch (modo) {
    case 0:
        // The positions are fixed: "25122014" becomes "2014" + "12" + "25".
        return texto.right(4) + texto.mid(2, 2) + texto.left(2);
    case 1:
        return texto.right(2) + texto.mid(4, 2) + texto.left(4);
    default:
        return {};
    }
}

QString FormataValor(const QString& texto, int tipo)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || tipo < 1 || tipo > 8)
        return {};
    switch (tipo) {
    case 1:
    case 2:
        if (t.size() == 6)
            return AplicaMascara(t, TabelaFormatos[0]);
        if (t.size() == 8)
            return AplicaMascara(t, TabelaFormatos[1]);
        return t;
    case 3:
    case 4:
        if (t.size() == 11)
            return AplicaMascara(t, MascaraCPF);
        if (t.size() == 14)
            return AplicaMascara(t, MascaraCNPJ);
        return t;
    default:
        // Kinds 5 to 8 differ only in their table entry: kind 7 rounds to four places, the others
        // to two.
        return FormataNumero(t, TabelaFormatos[tipo - 1]);
    }
}

QString FormataCPFCNPJ(const QString& valor, const QString& tipo)
{
    const QString t = valor.trimmed();
    return AplicaMascara(t, tipo == QLatin1String("2") || t.size() == 11 ? MascaraCPF : MascaraCNPJ);
}

QString DesformataCPFCNPJ(const QString& texto)
{
    // The digits sit at fixed places of "12.345.678/0001-90", giving "12345678000190".
    if (texto.size() == 18)
        return texto.mid(0, 2) + texto.mid(3, 3) + texto.mid(7, 3) + texto.mid(11, 4) + texto.mid(16, 2);
    // Fourteen characters with a "." are a masked CPF. Without one, they are taken as bare CNPJ
    // digits and returned as they are.
    if (texto.size() == 14)
        return texto.contains('.')
            ? texto.mid(0, 3) + texto.mid(4, 3) + texto.mid(8, 3) + texto.mid(12, 2)
            : texto;
    return {};
}

QString AlinhaNumero(const QString& texto, int largura, int modo)
{
    const QString t = texto.trimmed();
    // A text longer than largura gives empty text rather than being cut.
    if (t.isEmpty() || largura <= 0 || t.size() > largura || modo < 0 || modo > 1)
        return {};
    if (modo == 1)
        return t.leftJustified(largura, ' ');
    if (t.startsWith('-'))
        return '-' + t.mid(1).rightJustified(largura - 1, '0');
    return t.rightJustified(largura, '0');
}

QString RetiraCaractere(const QString& texto, const QString& caractere)
{
    if (caractere.size() != 1)
        return texto;
    QString r = texto;
    return r.remove(caractere[0]);
}

QString TraduzCaracteres(Mensageiro& mensagens, const QString& texto, const QString& de,
                         const QString& para, int primeira, int ultima)
{
    if (primeira == 0 && ultima == 0) {
        primeira = 1;
        ultima = static_cast<int>(texto.size());
    }
    if (texto.isEmpty() || de.isEmpty() || de.size() != para.size() || primeira < 1
        || ultima < primeira || ultima > texto.size()) {
        ParametroInvalido(mensagens);
        return {};
    }
    QString r = texto;
    // Positions are 1-based and the loop is 0-based. Each position is looked up once, so de "ab"
    // with para "ba" swaps letters: "aab" becomes "bba". A character repeated in de maps by its
    // first occurrence.
    for (int i = primeira - 1; i < ultima; ++i) {
        const auto j = de.indexOf(r[i]);
        if (j >= 0)
            r[i] = para[j];
    }
    return r;
}

std::optional<int> PosicaoTexto(Mensageiro& mensagens, const QString& texto, const QString& parte,
                                int direcao)
{
    if (texto.isEmpty() || parte.isEmpty() || (direcao != 1 && direcao != 2)
        || parte.size() > texto.size()) {
        ParametroInvalido(mensagens);
        return std::nullopt;
    }
    const auto indice = direcao == 1 ? texto.indexOf(parte) : texto.lastIndexOf(parte);
    return static_cast<int>(indice + 1);
}

int ContaCampos(const QString& texto, const QString& separador)
{
    if (texto.isEmpty())
        return 0;
    // Empty fields count: "a;;b" split on ";" gives 3, and a text without the separator gives 1.
    return static_cast<int>(texto.split(separador.isEmpty() ? QStringLiteral(" ") : separador).size());
}

QString ObtemCampo(const QString& texto, const QString& separador, int n)
{
    if (n == 0 || texto.isEmpty())
        return {};
    const QString sep = separador.isEmpty() ? QStringLiteral(" ") : separador;
    const bool doFim = n < 0;
    // Counting from the end reverses both the text and the separator, so a separator of several
    // characters still matches: "x;y;z" with n = -1 splits "z;y;x" and gives "z".
    const QStringList campos = doFim ? InverteTexto(texto).split(InverteTexto(sep)) : texto.split(sep);
    const int indice = (doFim ? -n : n) - 1;
    if (indice >= campos.size())
        return {};
    const QString campo = campos[indice].trimmed();
    return doFim ? InverteTexto(campo) : campo;
}

QString InverteTexto(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (auto i = texto.size(); i > 0; --i)
        r += texto[i - 1];
    return r;
}

QStringList QuebraTexto(const QString& texto, int largura)
{
    QStringList linhas;
    if (largura <= 0)
        return linhas;
    QString resto = texto.trimmed();
    // "abc def ghi" at width 5: "abc d" ends inside a word, so the cut moves back to the blank at
    // 3, giving "abc", then "def", then "ghi". Each pass removes at least one character, so the
    // loop ends.
    while (resto.size() > largura) {
        QString linha = resto.left(largura);
        int corte = largura;
        if (linha[largura - 1] != ' ') {
            const auto branco = linha.lastIndexOf(' ');
            // The text is trimmed, so position 0 is never a blank. Finding no blank therefore
            // means a word longer than largura, which is cut at largura.
            if (branco > 0)
                corte = static_cast<int>(branco);
        }
        linhas << resto.left(corte).trimmed();
        resto = resto.mid(corte).trimmed();
    }
    if (!resto.isEmpty())
        linhas << resto;
    return linhas;
}

QString ComBarraFinal(const QString& caminho)
{
    if (caminho.isEmpty() || caminho.endsWith('/'))
        return caminho;
    return caminho + '/';
}

QString SemBarraFinal(const QString& caminho)
{
    return caminho.endsWith('/') ? caminho.chopped(1) : caminho;
}

QString MesAnoPorExtenso(const QSqlDatabase& banco, const QString& mes, bool completo)
{
    // mes is "AAAAMM": characters 5 and 6 are the month looked up, and the first four are the year
    // appended.
    const QString nome = RetornaCampo(banco, QStringLiteral("CB_PAMES"), QStringLiteral("In_Mes = ?"),
                                      {mes.mid(4, 2)}, QStringLiteral("No_NoMes"))
                             .toUpper();
    if (nome.isEmpty())
        return {};
    return (completo ? nome : nome.left(3)) + ' ' + mes.left(4);
}

QString CampoCsv(const QString& campo)
{
    if (!campo.contains(';') && !campo.contains('"') && !campo.contains('\n') && !campo.contains('\r'))
        return campo;
    return '"' + QString(campo).replace('"', QStringLiteral("\"\"")) + '"';
}

} // namespace Formatacao
