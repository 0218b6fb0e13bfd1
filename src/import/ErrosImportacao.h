#pragma once
// The import's error list: rows are made as ERRO wants them, held by the run
// and written to ERRO once its transaction has ended, so that they outlive a
// rollback.
#include "Importacao.h"

#include <QSqlError>
#include <QString>
#include <QVector>

// grupo "999" stands for the group of receita; formato is forced to "09" for
// the groups 03 and 09.
void GravaErroImportacao(Importacao& imp, int sequencia, const QString& tipoRegistro, const QString& campo,
                         const QString& codigo, const QString& grupo = QStringLiteral("00"),
                         const QString& receita = {}, const QString& periodo = {},
                         const QString& cnpjEstabelecimento = {}, const QString& formato = {},
                         const QString& argumento1 = {}, const QString& argumento2 = {},
                         const QString& quota = {});

// Writes the rows to ERRO, in one transaction.
QSqlError EscreveErrosImportacao(const QSqlDatabase& banco, const QVector<ErroImportacao>& erros);
