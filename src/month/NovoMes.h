#pragma once
// A new declaration with the company's data and, on request, its month debts
// carried from the latest declaration before the new month.
#include "NovaDeclaracao.h"
#include "TransporteDebitos.h"

#include <optional>

namespace NovoMes {

// Creates the declaration (copying anterior when it is not empty) and carries
// the debts of origem when it is not empty, all in one transaction. The new
// key, or nothing with the engine's error in erro.
std::optional<qint64> CriaDeclaracaoMes(const QSqlDatabase& banco, const IdentificacaoDeclaracao& id,
                                        const QSqlRecord& anterior, const QSqlRecord& origem, bool manterValores,
                                        ResultadoTransporte& resultado, QSqlError* erro = nullptr);

} // namespace NovoMes
