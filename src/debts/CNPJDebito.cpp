/*
 * Builds and stores a debt's CNPJ from the declarant's eight-digit root and six trailing digits.
 */
#include "CNPJDebito.h"

bool ReceitaComCEI(const QString& coReceita)
{
    return coReceita == QLatin1String("298506");
}

QString CNPJCompleto(const QString& cnpjDeclarante, const QString& digitos)
{
    const QString d = digitos.trimmed();
    // For example, the root "11222333" and "000181" give "11222333000181"; a value of any other
    // length is kept as it is.
    return d.size() == 6 ? cnpjDeclarante.left(8) + d : d;
}

QString IncorporacaoGravada(const QString& cnpjDeclarante, int debitoSCP, const QString& digitos)
{
    const QString d = digitos.trimmed();
    const QString raiz = cnpjDeclarante.left(8);
    if (debitoSCP == 1 && (d.size() == 6 || d.size() == 14))
        return CNPJCompleto(cnpjDeclarante, d);
    if (debitoSCP == 2 && d.size() == 6)
        return d;
    // Kind 2 keeps only the six digits after the root, and only when the root matches the
    // declarant's.
    if (debitoSCP == 2 && d.size() == 14 && d.startsWith(raiz))
        return d.right(6);
    return digitos;
}
