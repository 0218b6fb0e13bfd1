#pragma once
// A declaration that the import takes without a pendency, and its file
// written by the delivery writer: what the import speed checks run on.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// The rows of the declaration's debts, as the import stores them: IPI debts,
// each of an establishment of its own (every key distinct) and paid by five DARFs.
struct LinhasImportacao {
    QSqlQuery debito, parcelamento, pagamento;

    explicit LinhasImportacao(const QSqlDatabase& banco);
    bool insere(qint64 id, int debitos);
};

// The declaration's row (CNPJ 11222333000181, June 2016) and its
// representatives; its key, 0 when a row could not be stored.
qint64 InsereDeclaracaoImportacao(const QSqlDatabase& banco);

// The declaration of that many debts, made by the writer from a database of its own.
bool GeraArquivo(int debitos, const QString& caminho);
