#include "ValoresRegistro.h"

#include "Validacao.h"

namespace {

TextoRegistro NaoCabe(qint64 valor, int largura)
{
    return TextoRegistro::falha(QStringLiteral("valor %1 não cabe em %2 posições").arg(valor).arg(largura));
}

} // namespace

TextoRegistro ZerosAEsquerda(qint64 valor, int largura)
{
    const QString digitos = QString::number(valor);
    if (valor < 0 || digitos.size() > largura)
        return NaoCabe(valor, largura);
    return {digitos.rightJustified(largura, '0'), {}};
}

TextoRegistro ComSinal(qint64 valor, int largura)
{
    if (valor >= 0)
        return ZerosAEsquerda(valor, largura);
    const QString digitos = QString::number(valor).mid(1);
    if (digitos.size() > largura - 1)
        return NaoCabe(valor, largura);
    return {'-' + digitos.rightJustified(largura - 1, '0'), {}};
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
