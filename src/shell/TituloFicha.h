#pragma once
// The title lines of the debt, credit and quota sheets.
#include <QString>

struct EstadoPrograma;

namespace TituloFicha {

constexpr int LimiteUmaLinha = 90;

// Tax group and folder of NivelFicha, for the debt sheets.
QString MontaTituloPasta(const EstadoPrograma& estado);
// Sheet name, group, the debt's identification, revenue code and period,
// and at quota level the current quota.
QString MontaTituloFicha(const EstadoPrograma& estado, const QString& nomeFicha);
// Longer titles are shown on two lines.
bool TituloEmDuasLinhas(const QString& titulo);

} // namespace TituloFicha
