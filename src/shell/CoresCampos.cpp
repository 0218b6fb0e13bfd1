/*
 * Turns a situation number into a colour per group tag: the table lists which tags take the
 * state's colour, which take the opposite colour state, and which are always grey. Unknown
 * situations give an empty map, so no field is recoloured.
 */
#include "CoresCampos.h"

#include <QStringList>

namespace CoresCampos {

namespace {

struct Situacao {
    QStringList dadas;   // the given colour
    QStringList opostas; // the colour of the opposite colour state
    QStringList cinzas;  // always grey
};

const QHash<int, Situacao>& situacoes()
{
    static const QHash<int, Situacao> t = {
        {1, {{"CPO1"}, {}, {}}},
        {2, {{"CPO2"}, {}, {"CPO3", "CPO4"}}},
        {3, {{"CPO2", "CPO3"}, {}, {}}},
        {4, {{"CPO1", "CPO2", "CPO3", "CPO4", "CPO9"}, {}, {}}},
        {5, {{"CPO2", "CPO4"}, {}, {}}},
        {6, {{"CPO2"}, {}, {"CPO4"}}},
        {7, {{"CPO9"}, {}, {}}},
        {8, {{"CPO2"}, {}, {}}},
        {9, {{"CPO4"}, {}, {}}},
        {10, {{"CPO2", "CPO4"}, {"CPO3"}, {}}},
        {11, {{"CPO3", "CPO4"}, {"CPO2"}, {}}},
        {12, {{"CPO2", "CPO3"}, {"CPO4"}, {}}},
        {13, {{"CPO2", "CPO3", "CPO4"}, {"CPO1"}, {}}},
    };
    return t;
}

} // namespace

QRgb CorDoEstado(const QString& estado, int corEstado)
{
    switch (corEstado) {
    case 1:
        // State 1 follows the editing state: grey while browsing the grid, white otherwise; the
        // comparison is case-sensitive.
        return estado == QLatin1String("GRID") ? Cinza : Branco;
    case 2:
        return Branco;
    case 3:
        return Cinza;
    default:
        return Branco;
    }
}

QHash<QString, QRgb> CoresDaSituacao(int situacao, const QString& estado, int corEstado)
{
    QHash<QString, QRgb> cores;
    const auto s = situacoes().constFind(situacao);
    if (s == situacoes().constEnd())
        return cores;
    // The opposite of state 2 is 3 and of any other state is 2; e.g. situation 10 with corEstado 2
    // makes CPO2 and CPO4 white and CPO3 grey.
    const int oposto = corEstado == 2 ? 3 : 2;
    for (const QString& tag : s->dadas)
        cores.insert(tag, CorDoEstado(estado, corEstado));
    for (const QString& tag : s->opostas)
        cores.insert(tag, CorDoEstado(estado, oposto));
    for (const QString& tag : s->cinzas)
        cores.insert(tag, Cinza);
    return cores;
}

} // namespace CoresCampos
