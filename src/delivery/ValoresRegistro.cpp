#include "ValoresRegistro.h"

#include "Validacao.h"

namespace {

TextoRegistro NaoCabe(qint64 valor, int largura)
{
    return TextoRegistro::falha(QStringLiteral("valor %1 não cabe em %2 posições").arg(valor).arg(largura));
}

// valor's digits zero-filled to largura; false when they need more places.
// Written by hand: every amount and count of every record comes here.
bool Digitos(quint64 valor, int largura, QString& texto)
{
    if (largura < 1)
        return false;
    texto = QString(largura, u'0');
    QChar* fim = texto.data() + largura;
    for (; valor > 0; valor /= 10) {
        if (fim == texto.constData())
            return false;
        *--fim = QChar(char16_t(u'0' + valor % 10));
    }
    return true;
}

} // namespace

TextoRegistro ZerosAEsquerda(qint64 valor, int largura)
{
    if (valor < 0)
        return NaoCabe(valor, largura);
    QString texto;
    if (!Digitos(quint64(valor), largura, texto))
        return NaoCabe(valor, largura);
    return {texto, {}};
}

TextoRegistro ComSinal(qint64 valor, int largura)
{
    if (valor >= 0)
        return ZerosAEsquerda(valor, largura);
    QString texto;
    if (!Digitos(0 - quint64(valor), largura - 1, texto))
        return NaoCabe(valor, largura);
    return {'-' + texto, {}};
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
    if (Validacao::TipoConteudo(t) == 6)
        return t.mid(1);
    return texto;
}
