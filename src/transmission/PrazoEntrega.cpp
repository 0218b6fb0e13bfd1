/*
 * Computes the delivery deadline and the late fine. For "201606" the deadline is 1 June plus two
 * months plus 14 days, 15 August 2016.
 */
#include "PrazoEntrega.h"

namespace {

constexpr int DiaPrazo = 15;
constexpr int PercentualPorMes = 2;
constexpr int PercentualMaximo = 20;
constexpr qint64 MultaMinimaCentavos = 20000;
constexpr int MesesAtrasoMaximo = 99; // the notification's two places

} // namespace

QDate PrazoEntrega(const QString& mesAno)
{
    const QDate mes(mesAno.left(4).toInt(), mesAno.mid(4, 2).toInt(), 1);
    return mes.addMonths(2).addDays(DiaPrazo - 1);
}

int MesesAtraso(const QDate& prazo, const QDate& entrega)
{
    int meses = 0;
    // Counts started months past the deadline, at most 99.
    for (QDate d = prazo; d < entrega && meses < MesesAtrasoMaximo; d = prazo.addMonths(meses))
        ++meses;
    return meses;
}

MultaAtraso CalculaMulta(const QDate& prazo, const QDate& entrega, qint64 baseCentavos)
{
    MultaAtraso m;
    if (entrega <= prazo)
        return m;
    m.meses = MesesAtraso(prazo, entrega);
    m.percentual = qMin(m.meses * PercentualPorMes, PercentualMaximo);
    // 3 months on 100000 cents: 6%, (600000+50)/100 = 6000, below the minimum, so 20000 is due.
    const qint64 calculada = (baseCentavos * m.percentual + 50) / 100;
    m.minima = calculada < MultaMinimaCentavos;
    m.calculada = Moeda::deCentavos(calculada);
    m.devida = Moeda::deCentavos(m.minima ? MultaMinimaCentavos : calculada);
    return m;
}
