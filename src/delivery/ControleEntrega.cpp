/*
 * Builds the header's checksum and the control number. Either input is refused unless it has
 * exactly the needed number of characters and Validacao::TipoConteudo rates it 1.
 */
#include "ControleEntrega.h"

#include "Hash10.h"
#include "Validacao.h"

namespace {

bool Digitos(const QString& texto, int quantos)
{
    return texto.size() == quantos && Validacao::TipoConteudo(texto) == 1;
}

} // namespace

QString CalcHashHeader(const QByteArray& corpo, const QString& cnpj)
{
    return Hash10(cnpj.left(8).toLatin1() + SufixoHeader + corpo);
}

TextoRegistro MontaNumeroControle(const QString& hashCorrenteTexto, const QString& cnpj)
{
    if (!Digitos(hashCorrenteTexto, 10))
        return TextoRegistro::falha(QStringLiteral("valor de controle \"%1\" inválido").arg(hashCorrenteTexto));
    if (!Digitos(cnpj, 14))
        return TextoRegistro::falha(QStringLiteral("CNPJ \"%1\" inválido").arg(cnpj));
    QString numero = QStringLiteral("7");
    // Position p takes character p-1, so the tenth digit comes first and the fifth last.
    for (int posicao : {10, 3, 8, 1, 6, 9, 4, 7, 2, 5})
        numero += hashCorrenteTexto[posicao - 1];
    numero += cnpj[12];
    numero += Validacao::CalculaDVModulo11(numero, 13, 9);
    numero += Validacao::CalculaDVModulo11(numero, 14, 9);
    return {numero, {}};
}
