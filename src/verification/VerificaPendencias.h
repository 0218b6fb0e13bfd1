#pragma once
// The whole verification of a declaration: empties ERRO, runs the rule
// families in their fixed order and counts errors and warnings.
#include "Progresso.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

struct ResultadoVerificacao {
    // False when the declaration's row is missing or the engine refused a
    // write; nothing may then be written for delivery.
    bool concluida = false;
    QString mensagem; // why it did not conclude, when there is no engine error
    QSqlError erro;
    qint64 linhas = 0; // ERRO rows of any severity
    qint64 QtdErros = 0;
    qint64 QtdAvisos = 0;
};

// The text shown when the declaration's row cannot be found.
extern const QString TextoSemDeclaracao;

ResultadoVerificacao VerificaPendencias(const QSqlDatabase& banco, qint64 idDeclaracao, Progresso& progresso);
