/*
 * Writes the T9 trailer record and, once it is written, stores the running checksum as
 * ValorControle.
 */
#include "Trailler.h"

#include "CamposFixos.h"
#include "ValoresRegistro.h"

bool Trailler_Gravar(GravadorEntrega& gravador)
{
    MontagemRegistro t(QStringLiteral("T9"));
    t.campo(QStringLiteral("tipo"), QStringLiteral("T9"));
    t.campo(QStringLiteral("identificação"), gravador.R01.mid(3, 29));
    // The count includes the trailer itself, so 40 records written before it gives 00041.
    t.campo(QStringLiteral("ContaRegistros"), ZerosAEsquerda(gravador.ContaRegistros + 1, 5));
    t.campo(QStringLiteral("reservado"), Brancos(56));
    if (!gravador.GravaRegistro(t, TamanhoTrailler + 2,
                                QStringLiteral("Registro referente ao Trailler da Declaração contem algum caracter "
                                               "inválido.")))
        return false;
    // Runs only after a successful write, so ValorControle takes the checksum as it stands after
    // T9.
    gravador.ValorControle = gravador.HashCorrenteTexto;
    return true;
}
