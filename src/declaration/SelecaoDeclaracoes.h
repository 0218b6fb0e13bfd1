#pragma once
// The list of declarations that the open and delete windows show, and the
// opening of one of them.
#include "ConsultaSQL.h"
#include "ListaDeclaracoes.h"

#include <QSqlRecord>
#include <optional>

struct EstadoPrograma;

namespace SelecaoDeclaracoes {

// The key follows the list's columns, hidden.
constexpr int ColunaId = ListaDeclaracoes::QtdColunas;

enum class Ordem { PorCNPJ, PorNome };

ConsultaSQL Consulta(Ordem ordem);
// The keys of the list's rows, in the same order.
ConsultaSQL ConsultaChaves(Ordem ordem);
// The order a click on a column header asks for; nothing for the other columns.
std::optional<Ordem> OrdemDaColuna(int coluna);

} // namespace SelecaoDeclaracoes

// The DECLARACAO row of the key; an empty record when there is none.
QSqlRecord LeDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao);
// Makes the declaration the open one; false when its row is gone.
bool AbreDeclaracao(EstadoPrograma& estado, qint64 idDeclaracao);
