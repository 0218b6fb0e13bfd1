#pragma once
// Revenue codes that may not be declared together for the same period.
#include "DebitosDaDeclaracao.h"

#include <QSqlDatabase>
#include <QString>

struct DebitoNovo {
    qint64 idDeclaracao = 0;
    QString grupo;
    QString coReceita;   // 6 characters
    QString periodicidade;
    QString dia, mes, ano; // as stored
    QString tipo;        // "1" month debt, "2" previous quarter
    QString cnpj;        // establishment (groups 03, 09) or incorporation (group 10), as stored
    QString cnpjDeclarante; // completes a 6-digit incorporation
};

// Empty, or the code of the message that refuses the new debt, compared with
// the declaration's debts the database holds or those given in existentes.
QString CriticaReceitasIncompativeis(const QSqlDatabase& banco, const DebitoNovo& novo);
QString CriticaReceitasIncompativeis(DebitosDaDeclaracao& existentes, const DebitoNovo& novo);
