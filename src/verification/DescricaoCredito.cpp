/*
 * Builds the NO_CREDITO text for DARF, compensation and suspension rows. Each is a line of labeled
 * fields, then "\r\n", then a second line with the amount and, for suspensions, the process. Dates
 * go through Formatacao::FormataValor mode 2 and amounts through Moeda::deColuna(...).formata().
 */
#include "DescricaoCredito.h"

#include "ConferenciasCredito.h"
#include "Formatacao.h"
#include "Moeda.h"

namespace {

const QString QuebraLinha = QStringLiteral("\r\n");

// DD/MM/AAAA from the stored DDMMAAAA.
QString data(const QSqlRecord& linha, const QString& coluna)
{
    // CampoLinha trims the value and turns null into "" before formatting.
    return Formatacao::FormataValor(CampoLinha(linha, coluna), 2);
}

QString valor(const QSqlRecord& linha, const QString& coluna)
{
    return Moeda::deColuna(linha.value(coluna)).formata();
}

} // namespace

QString DescricaoPagamento(const QSqlRecord& darf)
{
    // The result has the shape "PA - <date> Receita - <code> Vencimento - <date>\r\nPrincipal -
    // <amount>". Fine and interest are not shown.
    return QStringLiteral("PA - ") + data(darf, QStringLiteral("Da_Periodo_Apuracao")) + QStringLiteral(" Receita - ")
           + CampoLinha(darf, QStringLiteral("Co_Receita")) + QStringLiteral(" Vencimento - ")
           + data(darf, QStringLiteral("Da_Vencimento")) + QuebraLinha + QStringLiteral("Principal - ")
           + valor(darf, QStringLiteral("Va_Principal"));
}

QString DescricaoCompensacao(const QSqlRecord& compensacao, const QString& nomeTipo)
{
    return QStringLiteral("Formalização - ") + nomeTipo + QuebraLinha + QStringLiteral("Número - ")
           + MascaraProcessoCompensacao(CampoLinha(compensacao, QStringLiteral("In_Tipo_processo")),
                                        compensacao.value(QStringLiteral("Nu_Processo")).toString())
           + QStringLiteral(" Valor Compensado - ") + valor(compensacao, QStringLiteral("Va_Compensado_Debito"));
}

QString DescricaoSuspensao(const QSqlRecord& suspensao, const QString& nomeMotivo)
{
    return QStringLiteral("Motivo - ") + nomeMotivo + QuebraLinha + QStringLiteral("Valor Suspenso - ")
           + valor(suspensao, QStringLiteral("Va_Suspenso_Debito")) + QStringLiteral(" Processo - ")
           + suspensao.value(QStringLiteral("Nu_Processo")).toString();
}

QString MascaraProcessoCompensacao(const QString& tipo, const QString& numero)
{
    // The mask is chosen by the trimmed length. Type "1" is masked only at 17 or 21 characters,
    // which match the placeholder counts of its two masks. Types "3" and "4" are masked at any
    // length. Anything else is returned trimmed and unmasked.
    const QString n = numero.trimmed();
    if (tipo == QLatin1String("1") && n.size() == 17)
        return Formatacao::AplicaMascara(n, QStringLiteral("@@@@@.@@@@@@/@@@@-@@"));
    if (tipo == QLatin1String("1") && n.size() == 21)
        return Formatacao::AplicaMascara(n, QStringLiteral("@@@@@@@.@@@@@@@@/@@@@-@@"));
    if (tipo == QLatin1String("3") || tipo == QLatin1String("4"))
        return Formatacao::AplicaMascara(n, QStringLiteral("@@@@@.@@@@@.@@@@@@.@.@.@@-@@@@"));
    return n;
}
