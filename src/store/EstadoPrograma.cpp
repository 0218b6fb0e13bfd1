/*
 * Fills FichaAtual from the sheet dictionary by scanning for the sheet number.
 */
#include "EstadoPrograma.h"

void EstadoPrograma::CarregaFichaAtual(const QString& nuFicha)
{
    for (const FichaDicionario& f : DicionarioFichas) {
        if (f.Nu_Ficha == nuFicha) {
            FichaAtual = f;
            return;
        }
    }
    // An unknown number takes the first row; an empty dictionary gives a default row.
    FichaAtual = DicionarioFichas.isEmpty() ? FichaDicionario{} : DicionarioFichas.first();
}
