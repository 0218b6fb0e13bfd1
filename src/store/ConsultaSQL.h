#pragma once
// A SELECT text with the values bound to its '?' marks.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

struct ConsultaSQL {
    QString texto;
    QVariantList valores;

    bool isEmpty() const { return texto.isEmpty(); }
    // Prepares and runs the query; check isActive() on the result.
    QSqlQuery executa(const QSqlDatabase& banco) const;
};
