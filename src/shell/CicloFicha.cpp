/*
 * Outside editing the defaults apply; editing swaps navigation and grid for the edit area and
 * OK/Cancel, and altering also takes the sheet's situation with colour state 2.
 */
#include "CicloFicha.h"

namespace CicloFicha {

Aparencia AparenciaDoEstado(const QString& estado, int situacaoAlteracao)
{
    if (!EmEdicao(estado))
        return {};
    Aparencia a;
    a.navegacao = false;
    a.grade = false;
    a.areaEdicao = true;
    a.okCancelar = true;
    if (estado.toUpper() == Alterar) {
        a.situacao = situacaoAlteracao;
        a.corEstado = 2;
    }
    return a;
}

bool EmEdicao(const QString& estado)
{
    return !estado.isEmpty() && estado.toUpper() != Grid;
}

} // namespace CicloFicha
