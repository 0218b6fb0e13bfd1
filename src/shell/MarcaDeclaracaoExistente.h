#pragma once
// Marks a declaration that an import is about to replace.
#include <QSqlDatabase>

struct EstadoTela;

// Sets In_Decla_Excluida to excluida and In_Operacao to 999 on the row;
// errors are ignored and a missing row is left alone.
void MarcaDeclaracaoExistente(const QSqlDatabase& banco, EstadoTela& tela, qint64 idDeclaracao, qint64 excluida);
