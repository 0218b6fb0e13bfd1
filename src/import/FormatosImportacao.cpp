/*
 * Reads back one raw field of an imported record by its format code and returns a CampoImportado.
 * Converte checks the field's content with Validacao::TipoConteudo and builds the value, varying
 * some codes by sheet, field, group and version from LocalCampo. ConverteCampoImportado then marks
 * whether a domain check follows and which text it sees. Valor turns digit strings straight into
 * whole ten-thousandths.
 */
#include "FormatosImportacao.h"

#include "Validacao.h"

#include <algorithm>
#include <limits>

namespace {

using Tipo = CampoImportado::Tipo;

bool Digitos(QStringView bruto)
{
    return Validacao::TipoConteudo(bruto) == 1;
}

bool DigitosOuBranco(QStringView bruto)
{
    return Validacao::TipoConteudo(bruto.trimmed()) == 1 || Validacao::TipoConteudo(bruto) == 5;
}

bool QualquerTexto(QStringView bruto)
{
    const int tipo = Validacao::TipoConteudo(bruto);
    return tipo >= 1 && tipo <= 5;
}

bool SoZeros(QStringView bruto)
{
    // An empty view is not "only zeros", so ZerosVazio trims it instead of blanking it.
    return !bruto.isEmpty() && bruto.count(u'0') == bruto.size();
}

// Zeros as wide as the field read as nothing.
QStringView ZerosVazio(QStringView bruto)
{
    // "0000" becomes an empty view and " 12 " becomes "12"; zeros padded with spaces are not
    // blanked.
    return SoZeros(bruto) ? QStringView() : bruto.trimmed();
}

CampoImportado Texto(QStringView texto)
{
    CampoImportado c;
    c.tipo = Tipo::Texto;
    c.texto = texto.toString();
    return c;
}

CampoImportado Texto(QString texto)
{
    CampoImportado c;
    c.tipo = Tipo::Texto;
    c.texto = std::move(texto);
    return c;
}

CampoImportado Falha(const char* codigo = "900020")
{
    CampoImportado c;
    c.erro = QLatin1String(codigo);
    return c;
}

// The digits, with an optional leading "-", as ten-thousandths: escala is
// how many ten-thousandths one unit of the last digit is worth. Nothing when
// the amount does not fit Moeda.
std::optional<Moeda> Valor(QStringView bruto, std::int64_t escala)
{
    // The sign is accepted only as the first character. The remaining characters are read as
    // digits, and every caller has already passed them through Digitos or the signed test.
    const bool negativo = bruto.startsWith(u'-');
    constexpr std::int64_t maximo = std::numeric_limits<std::int64_t>::max();
    // Up to 18 digits cannot overflow; only longer amounts are tested digit by digit.
    const bool curto = bruto.size() - (negativo ? 1 : 0) <= 18;
    std::int64_t n = 0;
    for (qsizetype i = negativo ? 1 : 0; i < bruto.size(); ++i) {
        const int d = bruto[i].unicode() - u'0';
        // n * 10 + d stays within the maximum exactly when n ≤ (maximo − d) / 10 in integer
        // division.
        if (!curto && n > (maximo - d) / 10)
            return std::nullopt;
        n = n * 10 + d;
    }
    // "12345" with escala 100 becomes 1 234 500 ten-thousandths, that is 123.45. Escala 10 puts
    // the last digit at 0.001 and escala 1 at 0.0001.
    if (n > maximo / escala)
        return std::nullopt;
    n *= escala;
    return Moeda::deDecimosMilesimos(negativo ? -n : n);
}

CampoImportado Montante(QStringView bruto, std::int64_t escala)
{
    const std::optional<Moeda> v = Valor(bruto, escala);
    if (!v)
        return Falha();
    CampoImportado c;
    c.tipo = Tipo::Valor;
    c.valor = *v;
    return c;
}

CampoImportado Zero()
{
    CampoImportado c;
    c.tipo = Tipo::Valor;
    return c;
}

// Format 4 keeps the raw digits but for a few fields.
CampoImportado Formato4(QStringView bruto, const LocalCampo& l)
{
    // Matches one sheet and field. Each rule below blanks or replaces the raw digits; any other
    // field keeps them unchanged.
    const auto em = [&](const char* ficha, int campo) { return l.campo == campo && l.ficha == QLatin1String(ficha); };
    if (em("10", 12))
        return Texto(l.grupo == QLatin1String("03") || l.grupo == QLatin1String("09") ? bruto : QString());
    if (em("10", 13))
        return Texto(SoZeros(bruto) || l.grupo != QLatin1String("10") ? QString() : bruto);
    if (em("20", 17))
        return Texto(bruto == QLatin1String("0") ? QString() : bruto);
    if ((em("15", 17) || em("25", 17)) && l.versao <= 359)
        return Texto(QStringLiteral("0"));
    return Texto(bruto);
}

// The content check and value of the code; the domain flag is set after.
CampoImportado Converte(int formato, QStringView bruto, const LocalCampo& l)
{
    const bool campo15Pagamento =
        l.campo == 15 && (l.ficha == QLatin1String("11") || l.ficha == QLatin1String("21") || l.ficha == QLatin1String("31"));
    switch (formato) {
    case 0: case 9: case 30:
        // These codes give an empty field that still passes ok().
        return {};
    case 1:
        // A non-blank value is refused unless this is the field right after the sheet's last
        // layout field.
        if (!bruto.trimmed().isEmpty() && l.campo != l.ultimoCampo + 1)
            return Falha();
        return Texto(bruto);
    case 2:
        return Texto(bruto.trimmed().toString().toUpper());
    case 3:
        if (!DigitosOuBranco(bruto))
            return Falha();
        // Field 23 of R14 and R24 keeps its padding; every other field is trimmed.
        return Texto(l.campo == 23 && (l.ficha == QLatin1String("14") || l.ficha == QLatin1String("24"))
                         ? bruto : bruto.trimmed());
    case 4:
        return Digitos(bruto) ? Formato4(bruto, l) : Falha();
    case 5:
        if (!Digitos(bruto))
            return campo15Pagamento ? Falha("900466") : Falha();
        return Texto(ZerosVazio(bruto));
    case 6: case 7:
        return DigitosOuBranco(bruto) ? Texto(bruto.trimmed()) : Falha();
    case 8: case 14: case 35: case 38:
        return DigitosOuBranco(bruto) ? Texto(ZerosVazio(bruto)) : Falha();
    case 10: case 15: case 17: case 32:
        return Digitos(bruto) ? Montante(bruto, 100) : Falha();
    case 11: case 13: {
        // Only these formats take a sign, and only where a negative amount is allowed.
        const bool assinado = !Digitos(bruto) && Validacao::TipoConteudo(bruto) == 6;
        if (!Digitos(bruto) && !assinado)
            return Falha();
        // Format 13 checks the field but stores zero, not the amount.
        CampoImportado c = formato == 11 ? Montante(bruto, 100) : Zero();
        // A refused sign sets erro while keeping the parsed amount. sinalRecusado lets
        // ConverteCampoImportado still run the domain check.
        if (c.ok() && assinado && !PermiteValorNegativo(l.ficha, l.campo)) {
            c.erro = QStringLiteral("900020");
            c.sinalRecusado = true;
        }
        return c;
    }
    case 12: case 31:
        return Digitos(bruto) ? Zero() : Falha();
    case 16:
        return Digitos(bruto) ? Montante(bruto, 1) : Falha();
    case 34:
        return Digitos(bruto) ? Montante(bruto, 10) : Falha();
    case 20:
        if (!SoZeros(bruto))
            return Falha("900720");
        // The whole field must be zeros; fields 12 and 13 of R20 are stored empty.
        return Texto(l.ficha == QLatin1String("20") && (l.campo == 12 || l.campo == 13) ? QString() : bruto);
    case 21:
        return Digitos(bruto) ? Texto(SoZeros(bruto) ? QString() : bruto) : Falha();
    case 22: {
        if (!Digitos(bruto))
            return Falha();
        CampoImportado c;
        c.tipo = Tipo::Logico;
        // True as soon as any character is not '0'.
        c.logico = bruto.count(u'0') != bruto.size();
        return c;
    }
    case 23: case 36: case 41:
        return QualquerTexto(bruto) ? Texto(ZerosVazio(bruto)) : Falha();
    case 39: {
        if (!DigitosOuBranco(bruto))
            return Falha();
        // The writer turned DDMMAAAA year first; turn it back.
        if (SoZeros(bruto))
            return Texto(QString());
        const QStringView t = QStringView(bruto).trimmed();
        // A trimmed value of any length other than 8 is stored as it stands, without being
        // reordered.
        if (t.size() != 8)
            return Texto(bruto.trimmed());
        QString data(8, Qt::Uninitialized);
        QChar* d = data.data();
        // The characters at 6–7, then 4–5, then 0–3 are copied, so "12345678" becomes "78563412".
        for (const QStringView parte : {t.sliced(6, 2), t.sliced(4, 2), t.first(4)})
            d = std::copy(parte.begin(), parte.end(), d);
        return Texto(std::move(data));
    }
    case 40:
        // Uses the same test as DigitosOuBranco, but blanks zeros after trimming, so " 000" also
        // reads as empty.
        return Validacao::TipoConteudo(bruto.trimmed()) == 1 || Validacao::TipoConteudo(bruto) == 5
                   ? Texto(ZerosVazio(bruto.trimmed()))
                   : Falha();
    // Unknown codes do not fail the field; they are flagged semTratamento, which makes ok() false.
    default: {
        CampoImportado c;
        c.semTratamento = true;
        return c;
    }
    }
}

bool ComDominio(int formato)
{
    switch (formato) {
    // These formats never get a domain check.
    case 0: case 9: case 12: case 13: case 30: case 31: case 35: case 36: case 38:
        return false;
    default:
        return true;
    }
}

// Codes whose domain check sees the trimmed value.
bool DominioAparado(int formato)
{
    return formato == 6 || formato == 7 || formato == 8 || formato == 40;
}

} // namespace

// For sheet "15", position 71 and width 20, version 320 gives 14 and version 340 gives 18. Other
// versions, positions and sheets keep the width given.
int LarguraCampo(const QString& ficha, int posicao, int largura, int versao)
{
    if (posicao != 71 || (ficha != QLatin1String("15") && ficha != QLatin1String("25")))
        return largura;
    if (versao == 310 || versao == 320)
        return largura - 6;
    if (versao == 330 || versao == 340)
        return largura - 2;
    return largura;
}

bool PermiteValorNegativo(const QString& ficha, int campo)
{
    static const QStringList fichas{QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"),
                                    QStringLiteral("25"), QStringLiteral("32")};
    // Every field of the five listed sheets allows a sign, but R14 and R24 allow one only in field
    // 15.
    return fichas.contains(ficha) || (campo == 15 && (ficha == QLatin1String("14") || ficha == QLatin1String("24")));
}

CampoImportado ConverteCampoImportado(int formato, QStringView bruto, const LocalCampo& local)
{
    CampoImportado c = Converte(formato, bruto, local);
    // The domain check runs for a passed field and for a refused sign, but not for other failures.
    // Formats 6, 7, 8 and 40 see the trimmed raw field, format 39 sees the reordered value, and
    // all others see the raw field.
    if ((c.ok() || c.sinalRecusado) && ComDominio(formato)) {
        c.dominio = true;
        c.textoDominio = DominioAparado(formato) ? bruto.trimmed() : formato == 39 ? QStringView(c.texto) : bruto;
    }
    return c;
}
