#pragma once
// Names of a declaration's delivery file, its receipt and its folder under
// "Declaracoes Gravadas", built only from checked parts: digits and the
// known situation tags of CB_SITUACAO.
#include "Registros.h"

#include <QSqlDatabase>
#include <QString>

struct NomesEntrega {
    QString arquivo; // <CNPJ>-TAVOM36-<AAAAMM>-ORIGI|RETIF[-<situation tag>].dec
    QString recibo;  // the same with ".rec"
    QString pasta;   // the file name without ".dec", then "-" and the event date when there is one
    QString erro;    // why no name can be built; the names are empty then

    bool ok() const { return erro.isEmpty(); }
};

NomesEntrega NomeArquivoEntrega(const QSqlDatabase& banco, const RegistroDeclaracao& declaracao);

// The one rule for a receipt beside the delivery file nomeDec: the
// transmission program names it after the file ("rec" in place of "dec")
// or after the CNPJ root (its first 8 characters); the extension in any case.
bool NomeReciboDe(const QString& nome, const QString& nomeDec);
