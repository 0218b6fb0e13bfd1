/*
 * Turns one stored value into fixed-width record text, chosen by its format code.
 * AcrescentaCampoORX sends the value through Campo to helpers that append straight into the record
 * body and return empty on success or the reason for refusal. It then checks the appended width
 * and cuts the body back on any refusal. FormataCampoORX runs the same call for a standalone field
 * through Escrito. Amounts arrive as ten-thousandths and Escalado rescales them; numbers and text
 * share the zero-fill and blank-fill helpers.
 */
#include "CampoRegistro.h"

#include "Formatacao.h"
#include "Moeda.h"
#include "ValoresRegistro.h"

#include <algorithm>
#include <optional>

namespace {

// Each field is appended to its record's body as it is made: a record has
// dozens of fields and a file tens of thousands of records.

// A value's text without surrounding blanks, seen in place when the column
// holds text.
class Aparado {
public:
    // A null value leaves the view empty. A string is viewed in place inside the QVariant, while
    // any other type is first converted into m_convertido. Either way the view depends on storage
    // owned elsewhere or by this object.
    explicit Aparado(const QVariant& valor)
    {
        if (valor.isNull())
            return;
        if (valor.typeId() == QMetaType::QString) {
            m_texto = QStringView(*static_cast<const QString*>(valor.constData())).trimmed();
        } else {
            m_convertido = valor.toString();
            m_texto = QStringView(m_convertido).trimmed();
        }
    }
    QStringView texto() const { return m_texto; }

private:
    QString m_convertido;
    QStringView m_texto;
};

// Appends largura zeros and reports success; numeric fields use it for blank values.
QString Zeros(QString& corpo, int largura)
{
    corpo.resize(corpo.size() + largura, u'0');
    return {};
}

QString NaoNumerico(QStringView texto)
{
    return QStringLiteral("valor \"%1\" não é numérico").arg(texto);
}

// Left-aligned and blank-filled, or right-aligned when aDireita.
QString Alinhado(QString& corpo, QStringView texto, int largura, bool aDireita = false)
{
    // Text that is too long is refused, never cut. With width 5, "AB" appends "AB   " when
    // left-aligned and "   AB" when right-aligned.
    if (texto.size() > largura)
        return QStringLiteral("valor \"%1\" não cabe em %2 posições").arg(texto).arg(largura);
    if (aDireita)
        corpo.resize(corpo.size() + largura - texto.size(), u' ');
    corpo.append(texto);
    if (!aDireita)
        corpo.resize(corpo.size() + largura - texto.size(), u' ');
    return {};
}

std::optional<qint64> Inteiro(QStringView texto)
{
    bool ok = false;
    const qint64 n = texto.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The value when the column holds an integer: amounts and counts mostly
// do, and need no trip through text.
std::optional<qint64> Guardado(const QVariant& valor)
{
    if (valor.isNull() || (valor.typeId() != QMetaType::LongLong && valor.typeId() != QMetaType::Int))
        return std::nullopt;
    return valor.toLongLong();
}

bool SoDigitos(QStringView texto)
{
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// An integer field: blank gives zeros.
QString NumeroInteiro(QString& corpo, QStringView texto, int largura)
{
    if (texto.isEmpty())
        return Zeros(corpo, largura);
    // Digits that fit (and fit a qint64) read the same zero-filled: most
    // codes, years and CNPJs need no conversion.
    if (texto.size() <= std::min(largura, 18) && SoDigitos(texto)) {
        corpo.resize(corpo.size() + largura - texto.size(), u'0');
        corpo.append(texto);
        return {};
    }
    const std::optional<qint64> n = Inteiro(texto);
    return n ? AcrescentaZerosAEsquerda(corpo, *n, largura) : NaoNumerico(texto);
}

// Values held as integers go straight to AcrescentaZerosAEsquerda. Any other type, text included,
// is trimmed and treated as NumeroInteiro text.
QString NumeroGuardado(QString& corpo, const QVariant& valor, int largura)
{
    const std::optional<qint64> n = Guardado(valor);
    return n ? AcrescentaZerosAEsquerda(corpo, *n, largura) : NumeroInteiro(corpo, Aparado(valor).texto(), largura);
}

// The stored amount (ten-thousandths) with casas decimals as a whole
// number, rounded half away from zero.
qint64 Escalado(qint64 bruto, int casas)
{
    const Moeda m = Moeda::deDecimosMilesimos(bruto);
    switch (casas) {
    case 2:
        return m.centavos();
    // From ten-thousandths, three places is a tenth of the value, rounded on the dropped digit.
    // 12345 gives 1234 with remainder 5, so 1235. -12345 gives -1234 with remainder -5, so -1235,
    // because C++ division truncates toward zero. Four places falls to the default and is
    // unchanged.
    case 3: {
        const qint64 v = m.decimosMilesimos();
        const qint64 resto = v % 10;
        return v / 10 + (resto >= 5 ? 1 : resto <= -5 ? -1 : 0);
    }
    default:
        return m.decimosMilesimos();
    }
}

// sinal chooses AcrescentaComSinal over zero-fill. Text must read as a whole number of
// ten-thousandths, so "1.5" is refused as not numeric.
QString Valor(QString& corpo, const QVariant& valor, int largura, int casas, bool sinal)
{
    std::optional<qint64> bruto = Guardado(valor);
    if (!bruto) {
        const Aparado texto(valor);
        if (texto.texto().isEmpty())
            return Zeros(corpo, largura);
        bruto = Inteiro(texto.texto());
        if (!bruto)
            return NaoNumerico(texto.texto());
    }
    const qint64 v = Escalado(*bruto, casas);
    return sinal ? AcrescentaComSinal(corpo, v, largura) : AcrescentaZerosAEsquerda(corpo, v, largura);
}

// DDMMAAAA goes out year first (InverteData mode 0).
QString Data(QString& corpo, QStringView ddmmaaaa, int largura)
{
    if (ddmmaaaa.isEmpty())
        return Zeros(corpo, largura);
    // Only eight digits are accepted. "12345678" is rearranged to "56783412" and then zero-filled
    // through NumeroInteiro, so a wider field gets leading zeros.
    if (ddmmaaaa.size() != 8 || !SoDigitos(ddmmaaaa))
        return QStringLiteral("data \"%1\" inválida").arg(ddmmaaaa);
    const QChar aaaammdd[] = {ddmmaaaa[4], ddmmaaaa[5], ddmmaaaa[6], ddmmaaaa[7],
                              ddmmaaaa[2], ddmmaaaa[3], ddmmaaaa[0], ddmmaaaa[1]};
    return NumeroInteiro(corpo, QStringView(aaaammdd, 8), largura);
}

// A RET debt stores its incorporated CNPJ as the 6 digits after the
// declarant's root.
QString Incorporacao(QString& corpo, const QString& coluna, QStringView texto, int largura,
                     const LinhaRegistro& linha)
{
    // Blank gives zeros. Outside the incorporation column of a RET debt, the value is plain
    // left-aligned text. A 6-character value is prefixed with the first 8 characters of the
    // declaration's CNPJ to make 14, and a 14-character value passes whole. Other lengths are
    // refused, and the width check in AcrescentaCampoORX still applies afterwards.
    if (texto.isEmpty())
        return Zeros(corpo, largura);
    // The server gives column names in lower case.
    if (!linha.debitoRET || coluna.compare(QLatin1String("Nu_CNPJ_Incorporacao"), Qt::CaseInsensitive) != 0)
        return Alinhado(corpo, texto, largura);
    if (texto.size() == 6) {
        corpo.append(QStringView(linha.CNPJDeclaracao).left(8)).append(texto);
        return {};
    }
    if (texto.size() == 14) {
        corpo.append(texto);
        return {};
    }
    return QStringLiteral("CNPJ de incorporação \"%1\" com tamanho inválido").arg(texto);
}

QString Campo(QString& corpo, int codigo, int largura, const QString& coluna, const QVariant& valor,
              const LinhaRegistro& linha)
{
    switch (codigo) {
    // Code 1 is all blanks whatever the value.
    case 1:
        corpo.resize(corpo.size() + largura, u' ');
        return {};
    case 2: case 3: case 6: case 7: case 8: case 23: case 35: case 36: case 41:
        return Alinhado(corpo, Aparado(valor).texto(), largura);
    case 4: case 5: case 14:
        return NumeroGuardado(corpo, valor, largura);
    case 10:
        return Valor(corpo, valor, largura, 2, false);
    case 11: case 12: case 13: case 15: case 17: case 32:
        return Valor(corpo, valor, largura, 2, true);
    case 16: case 31:
        return Valor(corpo, valor, largura, 4, true);
    case 34:
        return Valor(corpo, valor, largura, 3, false);
    case 20:
        return Zeros(corpo, largura);
    case 21: {
        const Aparado t(valor);
        // Code 21 writes zeros when the value is empty or all '0' characters, since an empty text
        // also counts zero '0's equal to its length. Otherwise it writes the text right-aligned.
        return t.texto().count(u'0') == t.texto().size() ? Zeros(corpo, largura)
                                                         : Alinhado(corpo, t.texto(), largura, true);
    }
    case 22:
        // Code 22 always writes one character, so it passes the width check only when largura is
        // 1.
        corpo.append(valor.toBool() ? u'1' : u'0');
        return {};
    case 38:
        // Code 38 drops commas before the integer rule, so "1,234" reads as 1234.
        return NumeroInteiro(
            corpo, Formatacao::RetiraCaractere(Aparado(valor).texto().toString(), QStringLiteral(",")), largura);
    case 39:
        return Data(corpo, Aparado(valor).texto(), largura);
    case 40:
        return Incorporacao(corpo, coluna, Aparado(valor).texto(), largura, linha);
    // Any unlisted code is refused with a message naming the column and the code.
    default:
        return QStringLiteral(" Campo: %1  Tipo: %2  sem tratamento.").arg(coluna).arg(codigo);
    }
}

} // namespace

QString AcrescentaCampoORX(QString& corpo, int codigo, int largura, const QString& coluna, const QVariant& valor,
                           const LinhaRegistro& linha)
{
    // These codes write nothing and are not held to largura.
    if (codigo == 0 || codigo == 9 || codigo == 30)
        return {};
    const qsizetype inicio = corpo.size();
    QString motivo = Campo(corpo, codigo, largura, coluna, valor, linha);
    // Every successful helper must have appended exactly largura characters, or a refusal is
    // raised. On any refusal the body is truncated back to where this field began.
    const qsizetype escritas = corpo.size() - inicio;
    if (motivo.isEmpty() && escritas != largura)
        motivo = QStringLiteral("campo de %1 posições em largura %2").arg(escritas).arg(largura);
    if (!motivo.isEmpty())
        corpo.truncate(inicio);
    return motivo;
}

TextoRegistro FormataCampoORX(int codigo, int largura, const QString& coluna, const QVariant& valor,
                              const LinhaRegistro& linha)
{
    return Escrito([&](QString& texto) { return AcrescentaCampoORX(texto, codigo, largura, coluna, valor, linha); });
}
