/*
 * Checks the key of a sheet record. Records whose two-digit code, read from characters 2 and 3,
 * lies outside 2 to 33 pass untested. Otherwise the identification fields are compared with the
 * declaration's first, and only if that raises no error does the code select its record-specific
 * key checks.
 */
#include "CriticaChaveTXT.h"

#include "ChaveRegistro.h"
#include "CriticaChaveCredito.h"
#include "CriticaChaveDebito.h"

namespace {

// The identification (fields 2 to 5) repeats the declaration's, as its R01
// gave it.
void CriticaIdentificacao(ChaveRegistro& chave)
{
    // One identification field: its number, its width in digits, and the code written when it does
    // not match the declaration.
    struct Campo {
        int numero;
        int tamanho;
        const char* diferente;
    };
    static const Campo campos[] = {
        {2, 14, "900230"},
        {3, 6, "900240"},
        {4, 1, "900260"},
        {5, 8, "900270"},
    };
    for (const Campo& c : campos) {
        const QStringView valor = chave.campo(c.numero);
        CampoChave(chave, c.numero)
            .exige(DigitosChave(valor, c.tamanho), "900020")
            .exige(valor == chave.declaracao(c.numero), c.diferente);
    }
}

} // namespace

bool Critica_Chave_TXT(Importacao& imp, const QString& registro)
{
    // A code that is not numeric reads as 0, so that record passes unchecked with true.
    const int codigo = registro.mid(1, 2).toInt();
    if (codigo < 2 || codigo > 33)
        return true;
    ChaveRegistro chave(imp, registro);
    CriticaIdentificacao(chave);
    // An identification mismatch ends the check here, before any record-specific test runs.
    if (chave.erros() != 0)
        return false;
    switch (codigo) {
    case 10:
        CriticaChaveR10(chave);
        break;
    case 20:
        CriticaChaveR20(chave);
        break;
    case 11:
    case 12:
    case 14:
    case 15:
    case 16:
        CriticaChaveCreditoDebito(chave);
        break;
    case 21:
    case 22:
    case 24:
    case 25:
    case 30:
    case 31:
    case 32:
        CriticaChaveTrimestreAnterior(chave);
        break;
    default:
        break;
    }
    // Errors raised by the specific checks fail the record, and so does an import that became
    // aborted while they ran.
    return chave.erros() == 0 && !imp.estado.Abortada;
}
