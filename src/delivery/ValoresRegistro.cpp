/*
 * Writes integers into records as fixed-width zero-filled digits, with an optional leading minus.
 * A value needing more places is refused and the text is left as it was. The TextoRegistro
 * wrappers build the same pieces on their own.
 */
#include "ValoresRegistro.h"

#include "Validacao.h"

namespace {

QString NaoCabe(qint64 valor, int largura)
{
    return QStringLiteral("valor %1 não cabe em %2 posições").arg(valor).arg(largura);
}

// Appends valor's digits zero-filled to largura; false (texto unchanged)
// when they need more places. Written by hand: every amount and count of
// every record comes here.
bool Digitos(quint64 valor, int largura, QString& texto)
{
    if (largura < 1)
        return false;
    const qsizetype inicio = texto.size();
    // Fills the whole width with zeros first, then writes digits from the right. A value of zero
    // writes no digit and stays all zeros.
    texto.resize(inicio + largura, u'0');
    const QChar* primeiro = texto.constData() + inicio;
    QChar* fim = texto.data() + texto.size();
    for (; valor > 0; valor /= 10) {
        // Runs out of places when there are more digits than the width, as with 12345 in 4. The
        // zeros added are then removed.
        if (fim == primeiro) {
            texto.truncate(inicio);
            return false;
        }
        *--fim = QChar(char16_t(u'0' + valor % 10));
    }
    return true;
}

} // namespace

QString AcrescentaZerosAEsquerda(QString& texto, qint64 valor, int largura)
{
    // A negative value is refused without writing anything.
    if (valor < 0 || !Digitos(quint64(valor), largura, texto))
        return NaoCabe(valor, largura);
    return {};
}

QString AcrescentaComSinal(QString& texto, qint64 valor, int largura)
{
    if (valor >= 0)
        return AcrescentaZerosAEsquerda(texto, valor, largura);
    texto.append(u'-');
    // Negating through unsigned keeps the minimum qint64 representable. The minus takes one place,
    // so -5 in width 3 writes "-05".
    if (Digitos(0 - quint64(valor), largura - 1, texto))
        return {};
    // Removes the minus again when the digits did not fit.
    texto.chop(1);
    return NaoCabe(valor, largura);
}

TextoRegistro ZerosAEsquerda(qint64 valor, int largura)
{
    return Escrito([&](QString& texto) { return AcrescentaZerosAEsquerda(texto, valor, largura); });
}

TextoRegistro ComSinal(qint64 valor, int largura)
{
    return Escrito([&](QString& texto) { return AcrescentaComSinal(texto, valor, largura); });
}

TextoRegistro FormataValor14(Moeda valor)
{
    return ComSinal(valor.centavos(), 14);
}

QString ValorSemSinal(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0");
    // Text of content type 6 loses its first character, the sign.
    if (Validacao::TipoConteudo(t) == 6)
        return t.mid(1);
    // Any other value is returned untrimmed, as it was given.
    return texto;
}
