#pragma once
// A declaration of many month debts, each paid by one DARF, and its
// delivery file: what the speed checks of the delivery file run on.
#include <QSqlDatabase>
#include <QString>

// A valid CNPJ of the head office numbered n.
QString CnpjBench(int n);
// The key of the new declaration; 0 when a row could not be stored.
qint64 criaDeclaracao(const QSqlDatabase& banco, const QString& cnpj, int debitos);
// Writes its delivery file at caminho; false (with the reason on stderr) when not written.
bool grava(const QSqlDatabase& banco, qint64 id, const QString& caminho);
