#include "CampoRegistro.h"

#include "Formatacao.h"
#include "Moeda.h"
#include "Validacao.h"
#include "ValoresRegistro.h"

#include <algorithm>
#include <optional>

namespace {

QString Aparado(const QVariant& valor)
{
    return valor.isNull() ? QString() : valor.toString().trimmed();
}

TextoRegistro Texto(const QString& texto)
{
    return {texto, {}};
}

TextoRegistro Zeros(int largura)
{
    return Texto(QString(largura, '0'));
}

TextoRegistro NaoNumerico(const QString& texto)
{
    return TextoRegistro::falha(QStringLiteral("valor \"%1\" não é numérico").arg(texto));
}

// Left-aligned and blank-filled, or right-aligned when aDireita.
TextoRegistro Alinhado(const QString& texto, int largura, bool aDireita = false)
{
    if (texto.size() > largura)
        return TextoRegistro::falha(QStringLiteral("valor \"%1\" não cabe em %2 posições").arg(texto).arg(largura));
    return Texto(aDireita ? texto.rightJustified(largura, ' ') : texto.leftJustified(largura, ' '));
}

std::optional<qint64> Inteiro(const QString& texto)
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
TextoRegistro NumeroInteiro(const QString& texto, int largura)
{
    if (texto.isEmpty())
        return Zeros(largura);
    // Digits that fit (and fit a qint64) read the same zero-filled: most
    // codes, years and CNPJs need no conversion.
    if (texto.size() <= std::min(largura, 18) && SoDigitos(texto))
        return Texto(texto.rightJustified(largura, '0'));
    const std::optional<qint64> n = Inteiro(texto);
    return n ? ZerosAEsquerda(*n, largura) : NaoNumerico(texto);
}

TextoRegistro NumeroGuardado(const QVariant& valor, int largura)
{
    const std::optional<qint64> n = Guardado(valor);
    return n ? ZerosAEsquerda(*n, largura) : NumeroInteiro(Aparado(valor), largura);
}

// The stored amount (ten-thousandths) with casas decimals as a whole
// number, rounded half away from zero.
qint64 Escalado(qint64 bruto, int casas)
{
    const Moeda m = Moeda::deDecimosMilesimos(bruto);
    switch (casas) {
    case 2:
        return m.centavos();
    case 3: {
        const qint64 v = m.decimosMilesimos();
        const qint64 resto = v % 10;
        return v / 10 + (resto >= 5 ? 1 : resto <= -5 ? -1 : 0);
    }
    default:
        return m.decimosMilesimos();
    }
}

TextoRegistro Valor(const QVariant& valor, int largura, int casas, bool sinal)
{
    std::optional<qint64> bruto = Guardado(valor);
    if (!bruto) {
        const QString texto = Aparado(valor);
        if (texto.isEmpty())
            return Zeros(largura);
        bruto = Inteiro(texto);
        if (!bruto)
            return NaoNumerico(texto);
    }
    const qint64 v = Escalado(*bruto, casas);
    return sinal ? ComSinal(v, largura) : ZerosAEsquerda(v, largura);
}

TextoRegistro Data(const QString& texto, int largura)
{
    if (texto.isEmpty())
        return Zeros(largura);
    if (texto.size() != 8 || Validacao::TipoConteudo(texto) != 1)
        return TextoRegistro::falha(QStringLiteral("data \"%1\" inválida").arg(texto));
    // Year first (InverteData mode 0), built in one piece: every payment
    // record has two dates.
    const QStringView ddmmaaaa(texto);
    QString aaaammdd;
    aaaammdd.reserve(8);
    aaaammdd.append(ddmmaaaa.sliced(4, 4)).append(ddmmaaaa.sliced(2, 2)).append(ddmmaaaa.first(2));
    return NumeroInteiro(aaaammdd, largura);
}

// A RET debt stores its incorporated CNPJ as the 6 digits after the
// declarant's root.
TextoRegistro Incorporacao(const QString& coluna, const QString& texto, int largura, const LinhaRegistro& linha)
{
    if (texto.isEmpty())
        return Zeros(largura);
    if (!linha.debitoRET || coluna != QLatin1String("Nu_CNPJ_Incorporacao"))
        return Alinhado(texto, largura);
    if (texto.size() == 6)
        return Texto(linha.CNPJDeclaracao.left(8) + texto);
    if (texto.size() == 14)
        return Texto(texto);
    return TextoRegistro::falha(QStringLiteral("CNPJ de incorporação \"%1\" com tamanho inválido").arg(texto));
}

TextoRegistro Campo(int codigo, int largura, const QString& coluna, const QVariant& valor, const LinhaRegistro& linha)
{
    switch (codigo) {
    case 1:
        return Texto(QString(largura, ' '));
    case 2: case 3: case 6: case 7: case 8: case 23: case 35: case 36: case 41:
        return Alinhado(Aparado(valor), largura);
    case 4: case 5: case 14:
        return NumeroGuardado(valor, largura);
    case 10:
        return Valor(valor, largura, 2, false);
    case 11: case 12: case 13: case 15: case 17: case 32:
        return Valor(valor, largura, 2, true);
    case 16: case 31:
        return Valor(valor, largura, 4, true);
    case 34:
        return Valor(valor, largura, 3, false);
    case 20:
        return Zeros(largura);
    case 21: {
        const QString t = Aparado(valor);
        return t.count('0') == t.size() ? Zeros(largura) : Alinhado(t, largura, true);
    }
    case 22:
        return Texto(valor.toBool() ? QStringLiteral("1") : QStringLiteral("0"));
    case 38:
        return NumeroInteiro(Formatacao::RetiraCaractere(Aparado(valor), QStringLiteral(",")), largura);
    case 39:
        return Data(Aparado(valor), largura);
    case 40:
        return Incorporacao(coluna, Aparado(valor), largura, linha);
    default:
        return TextoRegistro::falha(
            QStringLiteral(" Campo: %1  Tipo: %2  sem tratamento.").arg(coluna).arg(codigo));
    }
}

} // namespace

TextoRegistro FormataCampoORX(int codigo, int largura, const QString& coluna, const QVariant& valor,
                              const LinhaRegistro& linha)
{
    if (codigo == 0 || codigo == 9 || codigo == 30)
        return {};
    const TextoRegistro campo = Campo(codigo, largura, coluna, valor, linha);
    if (campo.ok() && campo.texto.size() != largura)
        return TextoRegistro::falha(
            QStringLiteral("campo de %1 posições em largura %2").arg(campo.texto.size()).arg(largura));
    return campo;
}
