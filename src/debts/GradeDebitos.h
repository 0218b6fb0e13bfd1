#pragma once
// The grid of a group's month debts on their sheet: its columns and order,
// as the keys a paged grid reads first and as one statement of whole rows.
#include "ConsultaSQL.h"

namespace GradeDebitos {

// The columns of the grid over DEBITO; identificacao, when not empty, is the
// column of the establishment, incorporation or CEI ahead of the others.
QString Colunas(const QString& identificacao);
// The keys of the group's month debts in the grid's order.
ConsultaSQL Chaves(qint64 idDeclaracao, const QString& grupo);
// The grid's rows in that order, read at once.
ConsultaSQL Linhas(const QString& identificacao, qint64 idDeclaracao, const QString& grupo);

} // namespace GradeDebitos
