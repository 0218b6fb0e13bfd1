/*
 * Checks identification numbers, deposit identifications, revenue codes, process numbers, DComp
 * numbers and dates by their layouts and check digits, and derives the first date of a period.
 * Most checks rest on the private mod-11 helpers: SomaModulo11 feeds ConfereDVModulo11 and
 * CalculaDVModulo11, which the CNPJ, CPF and DComp checks call. The process numbers use chained
 * mod-97 remainders or sums with both weight orders. Several checks return int codes in which 0
 * means valid. The database lookups go through RetornaCampo and count a non-empty field as found.
 */
#include "Validacao.h"

#include "RetornaDados.h"

#include <array>

namespace Validacao {

namespace {

bool EhDigito(QChar c)
{
    // Only ASCII 0 to 9 count, unlike QChar::isDigit, which also takes digits of other scripts.
    return c >= '0' && c <= '9';
}

bool SoDigitos(QStringView texto)
{
    // Empty text passes, so callers check lengths separately.
    for (const QChar c : texto)
        if (!EhDigito(c))
            return false;
    return true;
}

bool TudoZero(QStringView texto)
{
    // Empty text counts as all zeros, since 0 equals 0.
    return texto.count('0') == texto.size();
}

// The value of the digit at 1-based position n; 0 for anything else.
int Digito(QStringView texto, int n)
{
    // Because a missing or non-digit position reads as 0, weighted sums over short text add
    // nothing for it instead of failing.
    if (n < 1 || n > texto.size() || !EhDigito(texto[n - 1]))
        return 0;
    return texto[n - 1].unicode() - u'0';
}

// The number of a run of digits already checked.
int Numero(QStringView digitos)
{
    // There is no overflow check; here it only gets two- to four-digit runs from ValidaData.
    int n = 0;
    for (const QChar c : digitos)
        n = n * 10 + (c.unicode() - u'0');
    return n;
}

QString DoisDigitos(int valor)
{
    // 5 becomes "05"; values of 100 or more keep all their digits.
    return QString::number(valor).rightJustified(2, '0');
}

int Modulo97(const QString& digitos)
{
    // Taking the remainder after each digit keeps the running value below 970, so strings of any
    // length fit an int: "100" goes 1, 10, 100 % 97 = 3.
    int resto = 0;
    for (const QChar c : digitos)
        resto = (resto * 10 + c.digitValue()) % 97;
    return resto;
}

// Σ digit(i)·w for i = ultima down to 1, with w = 2, 3, …, pesoMaximo, then 2 again.
int SomaModulo11(QStringView texto, int ultima, int pesoMaximo)
{
    // With pesoMaximo 9 and ultima 10, positions 10 down to 3 get 2 to 9 and positions 2 and 1 get
    // 2 and 3; CPF's 10 or 11 never wraps over 9 or 10 digits.
    int soma = 0;
    int peso = 2;
    for (int i = ultima; i >= 1; --i) {
        soma += Digito(texto, i) * peso;
        peso = peso >= pesoMaximo ? 2 : peso + 1;
    }
    return soma;
}

// Both check digits at the end of the text, highest weight 9.
bool ConfereDoisDVsFinais(const QString& texto)
{
    const int n = static_cast<int>(texto.size());
    // The first of the two check digits is tested over the n-2 digits before it, the second over
    // the n-1 digits that include the first; text under two characters fails at once.
    return ConfereDVModulo11(texto, n - 1, 9) && ConfereDVModulo11(texto, n, 9);
}

} // namespace

int TamanhoTexto(QStringView texto)
{
    return static_cast<int>(texto.trimmed().size());
}

int TipoConteudo(QStringView texto)
{
    // Codes: 0 empty or a lone minus, 5 only blanks, 1 digits only, 2 digits mixed with letters or
    // spaces, 3 letters or spaces only, 4 any other character, 6 a negative number.
    if (texto.isEmpty() || texto == QLatin1String("-"))
        return 0;
    if (texto.trimmed().isEmpty())
        return 5;
    const bool sinal = texto.startsWith('-');
    bool digito = false;
    bool letra = false;
    for (auto i = sinal ? 1 : 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // Spaces count with letters, so "12 A" is 2 and "1 2" is 2 as well.
        if (EhDigito(c))
            digito = true;
        else if (c == ' ' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            letra = true;
        else
            return 4;
    }
    // A minus sign makes sense only in front of a number.
    if (sinal)
        return digito && !letra ? 6 : 4;
    if (digito)
        return letra ? 2 : 1;
    return 3;
}

int SomaPesosCrescentes(const QString& texto, int primeira, int ultima)
{
    int soma = 0;
    int peso = 2;
    // Weights run left to right 2, 3, … 9, then 2 again: "123" gives 1·2 + 2·3 + 3·4 = 20.
    for (int i = primeira; i <= ultima; ++i) {
        soma += Digito(texto, i) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return soma;
}

int SomaPesosDecrescentes(const QString& texto, int primeira, int ultima)
{
    int soma = 0;
    int peso = 9;
    // Weights run left to right 9 down to 2, then 9 again; only ValidaProcesso23 uses this and the
    // rising form.
    for (int i = primeira; i <= ultima; ++i) {
        soma += Digito(texto, i) * peso;
        peso = peso == 2 ? 9 : peso - 1;
    }
    return soma;
}

bool ConfereDVModulo11(QStringView texto, int posicao, int pesoMaximo)
{
    // Every position up to the check digit must be a digit; characters after it are ignored.
    if (posicao < 1 || posicao > texto.size() || !SoDigitos(texto.left(posicao)))
        return false;
    const int digito = Digito(texto, posicao);
    const int resto = (SomaModulo11(texto, posicao - 1, pesoMaximo) + digito) % 11;
    // Equivalent to digit = 11 − sum % 11 with 10 and 11 read as 0: for "19" at position 2 the sum
    // is 1·2 = 2, and (2 + 9) % 11 = 0 passes.
    return resto == 0 || (resto == 1 && digito == 0);
}

QString CalculaDVModulo11(const QString& texto, int posicao, int pesoMaximo)
{
    // posicao may be one past the end, so the digit can be computed for text that does not yet
    // hold it; "1" at position 2 gives "9". Bad input returns an empty string.
    if (posicao < 1 || posicao - 1 > texto.size() || !SoDigitos(QStringView(texto).left(posicao - 1)))
        return {};
    const int dv = 11 - SomaModulo11(texto, posicao - 1, pesoMaximo) % 11;
    return QString::number(dv >= 10 ? 0 : dv);
}

bool ValidaCNPJ(QStringView texto)
{
    const QStringView t = texto.trimmed();
    // Inner spaces and a branch of 0000 in positions 9 to 12 are refused before the check digits;
    // any other non-digit fails inside ConfereDVModulo11.
    if (t.size() != 14 || t.contains(u' ') || t.mid(8, 4) == QLatin1String("0000"))
        return false;
    return ConfereDVModulo11(t, 13, 9) && ConfereDVModulo11(t, 14, 9);
}

bool ValidaCPF(QStringView texto)
{
    const QStringView t = texto.trimmed();
    // All zeros would pass both check digits (every sum is 0, so each digit is 0), hence the
    // explicit refusal.
    if (t.size() != 11 || t.contains(u' ') || TudoZero(t))
        return false;
    // The first digit weighs the nine before it 2 to 10, the second the ten before it 2 to 11, so
    // neither weight sequence wraps.
    return ConfereDVModulo11(t, 10, 10) && ConfereDVModulo11(t, 11, 11);
}

bool ValidaCEI(const QString& texto)
{
    const QString t = texto.trimmed();
    // An empty CEI is accepted as absent, but ValidaCNPJouCEI refuses empty text by its length
    // switch.
    if (t.isEmpty())
        return true;
    if (t.size() != 12 || t.contains(' ') || TudoZero(t) || t.startsWith(QLatin1String("00")))
        return false;
    if (!QStringLiteral("06789").contains(t[10]) || !ConfereDVCEI(t))
        return false;
    // Refuses numbers whose first ten characters are one repeated character.
    return t.left(10).count(t[0]) != 10;
}

bool ValidaCPFouCNPJ(QStringView texto)
{
    // Length is taken after trimming, so padded input still picks the right check.
    switch (TamanhoTexto(texto)) {
    case 11:
        return ValidaCPF(texto);
    case 14:
        return ValidaCNPJ(texto);
    default:
        return false;
    }
}

bool ValidaCNPJouCEI(const QString& texto)
{
    switch (TamanhoTexto(texto)) {
    case 14:
        return ValidaCNPJ(texto);
    case 12:
        return ValidaCEI(texto);
    default:
        return false;
    }
}

bool ConfereDVCEI(const QString& texto)
{
    static constexpr std::array<int, 11> Pesos = {7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4};
    const QString t = texto.trimmed();
    if (t.size() != 12 || !SoDigitos(t))
        return false;
    int soma = 0;
    for (int i = 0; i < 11; ++i)
        soma += Digito(t, i + 1) * Pesos[i];
    // Only the last two digits of the weighted sum count; their digit sum gives the check: x = 47
    // gives 4 + 7 = 11, so the digit is 10 − 1 = 9; x = 55 gives 10, so 0.
    const int x = soma % 100;
    const int dv = (10 - (x / 10 + x % 10) % 10) % 10;
    return Digito(t, 12) == dv;
}

bool ValidaIdentificacaoDeposito(const QString& texto)
{
    const QString t = texto.trimmed();
    // Empty means no deposit and is accepted.
    if (t.isEmpty())
        return true;
    return t.size() == 16 && !t.contains(' ') && !TudoZero(t) && ConfereDVDeposito(t);
}

bool ConfereDVDeposito(const QString& texto)
{
    static constexpr std::array<int, 15> Pesos = {8, 7, 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const QString t = texto.trimmed();
    if (t.size() != 16 || !SoDigitos(t))
        return false;
    int soma = 0;
    for (int i = 0; i < 15; ++i)
        soma += Digito(t, i + 1) * Pesos[i];
    // A sum of 13 gives 130 % 11 = 9; a result of 10 is written as 0.
    const int dv = soma * 10 % 11;
    return Digito(t, 16) == (dv == 10 ? 0 : dv);
}

bool ConfereDVReceita(QStringView codigo)
{
    static constexpr std::array<std::array<int, 3>, 3> Pesos = {{{8, 4, 2}, {2, 4, 8}, {1, 3, 4}}};
    const QStringView t = codigo.trimmed();
    if (t.size() != 4 || !SoDigitos(t))
        return false;
    // The code passes when its fourth digit matches any of the three weight sets: "100x" is
    // accepted for x = 3, 9 or 0.
    for (const auto& p : Pesos) {
        const int resto = (p[0] * Digito(t, 1) + p[1] * Digito(t, 2) + p[2] * Digito(t, 3)) % 11;
        if (Digito(t, 4) == (resto < 2 ? 0 : 11 - resto))
            return true;
    }
    return false;
}

int ValidaNumeroProcesso(const QString& texto, const QString& cnpjDeclarante)
{
    // Returns 0 for valid or empty and 1 otherwise; the length alone picks the layout, and any
    // length but 17, 21 or 23 is refused.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    if (t.contains(' '))
        return 1;
    bool valido = false;
    switch (t.size()) {
    case 17:
        valido = t.startsWith('1') && ConfereDVProcesso17(t, 15) && ConfereDVProcesso17(t, 16);
        break;
    case 21:
        valido = ValidaProcesso21(t);
        break;
    case 23:
        valido = ValidaProcesso23(t, cnpjDeclarante);
        break;
    default:
        break;
    }
    return valido ? 0 : 1;
}

bool ConfereDVProcesso17(const QString& texto, int n)
{
    if (n < 1 || n + 1 > texto.size() || !SoDigitos(QStringView(texto).left(n + 1)))
        return false;
    int soma = 0;
    for (int i = n; i >= 1; --i)
        soma += Digito(texto, i) * (n - i + 2);
    const int resto = soma % 11;
    // Unlike ConfereDVModulo11, a remainder of 0 gives 1 here.
    const int dv = resto == 0 ? 1 : resto == 1 ? 0 : 11 - resto;
    return Digito(texto, n + 1) == dv;
}

int ValidaProcessoCNJ(const QString& texto)
{
    // Returns 2 for anything but 20 digits, 1 when the check digits fail, 3 for a refused segment,
    // 0 when valid.
    if (texto.size() != 20 || TipoConteudo(texto) != 1)
        return 2;
    // The chain computes, without overflow, the 20 digits with positions 8 and 9 moved to the end,
    // mod 97; a valid number leaves 1.
    const int r1 = Modulo97(texto.mid(0, 7));
    const int r2 = Modulo97(DoisDigitos(r1) + texto.mid(9, 4) + texto.mid(13, 3));
    if (Modulo97(DoisDigitos(r2) + texto.mid(16, 4) + texto.mid(7, 2)) != 1)
        return 1;
    // Segments whose processes are not accepted here.
    return QStringLiteral("25679").contains(texto[13]) ? 3 : 0;
}

bool ValidaProcesso21(const QString& texto)
{
    if (texto.size() != 21 || TipoConteudo(texto) != 1)
        return false;
    // The three steps take the first 19 digits mod 97 in pieces of 7, 6 and 6.
    const int r1 = Modulo97(texto.mid(0, 7));
    const int r2 = Modulo97(DoisDigitos(r1) + texto.mid(7, 6));
    const int r3 = Modulo97(DoisDigitos(r2) + texto.mid(13, 6));
    // If those digits leave 5, the last two must read "93".
    return DoisDigitos(98 - r3) == texto.mid(19, 2);
}

bool ValidaProcesso23(const QString& texto, const QString& cnpjDeclarante)
{
    if (texto.size() != 23 || TipoConteudo(texto) != 1 || cnpjDeclarante.size() != 14
        || !SoDigitos(cnpjDeclarante))
        return false;
    const auto dv = [](int soma) {
        const int d = 11 - soma % 11;
        return d >= 10 ? 0 : d;
    };
    // The first digit weighs the declarant's CNPJ and positions 1 to 9 falling, and positions 10
    // to 21 rising.
    const int primeiro = dv(SomaPesosDecrescentes(cnpjDeclarante, 1, 14) + SomaPesosDecrescentes(texto, 1, 9)
                            + SomaPesosCrescentes(texto, 10, 21));
    const QString comPrimeiro = texto.left(21) + QString::number(primeiro);
    // The second reuses the first at position 22, but with the CNPJ rising and positions 10 to 22
    // falling.
    const int segundo = dv(SomaPesosCrescentes(cnpjDeclarante, 1, 14) + SomaPesosDecrescentes(texto, 1, 9)
                           + SomaPesosDecrescentes(comPrimeiro, 10, 22));
    return Digito(texto, 22) == primeiro && Digito(texto, 23) == segundo;
}

bool ValidaNumeroDComp(const QString& texto)
{
    const QString t = texto.trimmed();
    // Empty text passes this test but is refused at the date test, whose slice is then empty.
    if ((t.size() != 24 && !t.isEmpty()) || (t.size() == 24 && TudoZero(t)))
        return false;
    // Positions 11 to 16 must be a slashless six-digit date.
    if (!ValidaData(t.mid(10, 6)))
        return false;
    if (Digito(t, 17) != 1 && Digito(t, 17) != 2)
        return false;
    // A non-digit at position 18 reads as 0 and is refused too.
    if (Digito(t, 18) < 1)
        return false;
    return ConfereDVDComp(t) == 0;
}

int ConfereDVDComp(const QString& texto, int tipo, const QString& contribuinte)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    // Returns 1 for bad form or when positions 23 and 24 fail as check digits over the number
    // itself.
    if (t.size() != 24 || t.contains(' ') || !ConfereDoisDVsFinais(t))
        return 1;
    const QString c = contribuinte.trimmed();
    if (c.isEmpty())
        return 0;
    const QString raiz = c.left(tipo == TipoContribuinte::CNPJ ? 8 : 9);
    // The taxpayer link: an 8-character root for CNPJ, 9 otherwise, plus the first ten characters
    // and positions 21 and 22, must end in two valid check digits; 2 when not.
    return ConfereDoisDVsFinais(raiz + t.left(10) + t.mid(20, 2)) ? 0 : 2;
}

int ValidaDVDComp(const QString& texto)
{
    return ConfereDVDComp(texto);
}

int ValidaDVDCompContribuinte(const QString& composto)
{
    const QString t = composto.trimmed();
    // A bare eight-character root is accepted unchecked; shorter text reaches the check below and
    // fails, since position 19 is past its end.
    if (t.size() == 8)
        return 0;
    if (t.size() > 8 && (t.contains(' ') || t.size() != 20))
        return 1;
    return ConfereDVModulo11(t, 19, 9) && ConfereDVModulo11(t, 20, 9) ? 0 : 1;
}

bool ValidaData(QStringView texto)
{
    QString semBarras;
    QStringView t = texto;
    // Slashes are dropped first, so "31/12/2024" is read as "31122024".
    if (t.contains(u'/')) {
        semBarras = t.toString().remove(u'/');
        t = semBarras;
    }
    // Only DDMMAA and DDMMAAAA hold a whole year.
    if ((t.size() != 6 && t.size() != 8) || TipoConteudo(t) != 1)
        return false;
    // The import checks dates of every credit record.
    const int dia = Numero(t.sliced(0, 2));
    const int mes = Numero(t.sliced(2, 2));
    const int ano = Numero(t.sliced(4));
    if (dia < 1 || dia > 31 || mes < 1 || mes > 12)
        return false;
    switch (mes) {
    case 4:
    case 6:
    case 9:
    case 11:
        return dia <= 30;
    case 2: {
        // A two-digit year is taken as written; a four-digit year follows the
        // calendar, so 29/02/2100 is refused.
        const bool bissexto = ano % 4 == 0 && (t.size() == 6 || ano % 100 != 0 || ano % 400 == 0);
        return dia <= (bissexto ? 29 : 28);
    }
    default:
        return true;
    }
}

std::optional<int> ComparaDatas(const QString& primeira, const QString& segunda, int tamanho,
                                int layout)
{
    const QString a = primeira.trimmed();
    const QString b = segunda.trimmed();
    // Returns nullopt on unequal trimmed lengths, an empty date, or a size or layout outside those
    // handled.
    if (a.size() != b.size() || (tamanho != 6 && tamanho != 8) || a.isEmpty()
        || (layout != 0 && layout != 1))
        return std::nullopt;
    // Layout 0 is DDMMAA or DDMMAAAA; layout 1 has separators, with the month at index 3 and the
    // year at 6.
    const int posicaoMes = layout == 0 ? 2 : 3;
    const int posicaoAno = layout == 0 ? 4 : 6;
    const int digitosAno = tamanho == 8 ? 4 : 2;
    const auto anoPrimeiro = [&](const QString& d) {
        return d.mid(posicaoAno, digitosAno) + d.mid(posicaoMes, 2) + d.mid(0, 2);
    };
    // A plain text compare of year, month and day: 1 when the second date is earlier, 2 when
    // later. Two-digit years compare as written, so 99 is after 00.
    const int ordem = QString::compare(anoPrimeiro(b), anoPrimeiro(a));
    if (ordem == 0)
        return 0;
    return ordem < 0 ? 1 : 2;
}

QString DataInicialPA(const QSqlDatabase& banco, const QString& periodicidade, const QString& ano,
                      const QString& texto, const QString& mes, const QString& dia)
{
    // Returned for an unknown periodicity or a quarter not found.
    const QString semData = QStringLiteral("00000000");
    const QString p = periodicidade.trimmed();
    if (p == QLatin1String("A"))
        return ano + QStringLiteral("0101");
    if (p == QLatin1String("T")) {
        const int trimestre = RetornaTrimestre(banco, texto.trimmed()).toInt();
        if (trimestre < 1)
            return semData;
        // Quarter 3 starts in month (3 − 1)·3 + 1 = 07.
        return ano + DoisDigitos((trimestre - 1) * 3 + 1) + QStringLiteral("01");
    }
    if (p == QLatin1String("M"))
        return ano + mes + QStringLiteral("01");
    if (p == QLatin1String("Q"))
        return ano + mes + (dia == QLatin1String("01") ? QStringLiteral("01") : QStringLiteral("16"));
    if (p == QLatin1String("X")) {
        const QString inicio = dia == QLatin1String("01")   ? QStringLiteral("01")
                               : dia == QLatin1String("02") ? QStringLiteral("11")
                                                            : QStringLiteral("21");
        return ano + mes + inicio;
    }
    if (p == QLatin1String("D"))
        return ano + mes + dia;
    if (p == QLatin1String("S")) {
        // The first week may begin in the previous month.
        const int m = mes.toInt();
        if (m == 1)
            return QString::number(ano.toInt() - 1).rightJustified(4, '0') + QStringLiteral("1201");
        return ano + DoisDigitos(m - 1) + QStringLiteral("01");
    }
    return semData;
}

bool ExisteUF(const QSqlDatabase& banco, const QString& uf)
{
    // True when RetornaCampo finds the trimmed code in CB_UF's Co_UF.
    return !RetornaCampo(banco, QStringLiteral("CB_UF"), QStringLiteral("Co_UF = ?"), {uf.trimmed()},
                         QStringLiteral("Co_UF"))
                .isEmpty();
}

bool ReceitaPertenceGrupo(const QSqlDatabase& banco, const QString& codigo, const QString& grupo)
{
    // Only the first four characters of the stored Co_Receita are compared with the code.
    return !RetornaCampo(banco, QStringLiteral("TRIBUTO"),
                         QStringLiteral("substr(Co_Receita, 1, 4) = ? AND In_Grupo_Tributo = ?"),
                         {codigo.trimmed(), grupo},
                         QStringLiteral("Co_Receita"))
                .isEmpty();
}

bool ReceitaDepositoPertenceGrupo(const QSqlDatabase& banco, const QString& codigo, const QString& grupo,
                                  bool comDeposito)
{
    // An empty code or a record without deposit passes without a query.
    if (codigo.trimmed().isEmpty() || !comDeposito)
        return true;
    return ReceitaPertenceGrupo(banco, codigo, grupo);
}

} // namespace Validacao
