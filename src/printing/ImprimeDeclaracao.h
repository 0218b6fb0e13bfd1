#pragma once
// The declaration printout: one document for all the chosen declarations,
// each from a new page with its data pages, its debts and the end line.
#include <QList>
#include <QSqlDatabase>

class ObjetoImpressora;

// What the choice window hands to the run.
struct SelecaoImpressao {
    // Id_Declaracao of the chosen declarations, in the order they were chosen.
    QList<qint64> DeclaracoesImpressao;
    // Id_Debito of the chosen debts in the order they were chosen; read only
    // when DeclaracaoCompleta is false.
    QList<qint64> DebitosImpressao;
    bool DeclaracaoCompleta = true;
};

// True when the document was ended and handed over. Cancelled, it stops at
// its next check and ends nothing; a failed read or a printer error is kept
// in Printer.erro() and nothing is handed over. A declaration or a chosen
// debt that no longer exists is skipped.
bool ImprimeDeclaracao(ObjetoImpressora& Printer, const QSqlDatabase& banco, const SelecaoImpressao& selecao);
