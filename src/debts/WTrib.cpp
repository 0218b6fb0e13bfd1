/*
 * Rebuilds the WTRIB work table for one tax group inside one transaction. The engine's commands
 * recreate the table with typed columns. An INSERT SELECT then copies the group's TRIBUTO codes
 * with In_KWD "1" or "2", ordered by code, each with a description that joins code, variation and
 * name. The two public functions differ only in the extra condition added to the WHERE clause.
 */
#include "WTrib.h"

#include "ComandosBanco.h"
#include "MotivosGravacao.h"
#include "Motor.h"
#include "Transacao.h"

namespace {

// condicao narrows the group's codes of In_KWD "1" or "2".
bool recria(const QSqlDatabase& banco, const QString& grupo, const QString& condicao, QSqlError* erro)
{
    Transacao t(banco);
    // The table is recreated with its declared kinds rather than by CREATE
    // TABLE AS, which would leave the columns without them.
    bool ok = true;
    // The `ok &&` short-circuit stops at the first failed command, so its error stays in erro and
    // neither later commands nor the insert run.
    for (const QString& comando : MotorDe(banco).recriaTabelaTrabalho(
             QStringLiteral("WTRIB"), QStringLiteral("In_Grupo_Tributo VARCHAR(2), Co_Receita VARCHAR(6), "
                                                     "In_Debito_SCP INTEGER, Descricao TEXT, In_Periodicidade VARCHAR(1)")))
        ok = ok && ExecutaComando(banco, comando, {}, erro);
    // condicao is placed after the In_KWD test and before ORDER BY, so it must begin with " AND".
    ok = ok
        && ExecutaComando(banco,
                          QStringLiteral("INSERT INTO WTRIB (In_Grupo_Tributo, Co_Receita, In_Debito_SCP, Descricao, "
                                         "In_Periodicidade) SELECT In_Grupo_Tributo, Co_Receita, In_Debito_SCP, "
                                         "substr(Co_Receita, 1, 4) || '-' || substr(Co_Receita, 5, 2) || ' - ' || "
                                         "No_Receita, In_Periodicidade FROM TRIBUTO WHERE In_Grupo_Tributo = ? "
                                         "AND In_KWD IN ('1', '2')")
                              + condicao + QStringLiteral(" ORDER BY Co_Receita"),
                          {grupo}, erro);
    // Confirmation is reached only when every command succeeded; a failed confirmation reports
    // FalhaConfirmacao.
    return ok && (t.confirma() || Informa(erro, FalhaConfirmacao()));
}

} // namespace

bool RecriaWTRIB(const QSqlDatabase& banco, const QString& grupo, QSqlError* erro)
{
    return recria(banco, grupo, {}, erro);
}

bool RecriaWTRIBTrimAnterior(const QSqlDatabase& banco, const QString& grupo, QSqlError* erro)
{
    // The code is trimmed before each substr so leading blanks do not shift the positions, and
    // upper lets a lowercase "t" count as quarterly.
    return recria(banco, grupo,
                  QStringLiteral(" AND upper(In_Periodicidade) = 'T' AND substr(trim(Co_Receita), 5, 2) <> '10' "
                                 "AND substr(trim(Co_Receita), 1, 4) <> '8972' AND substr(trim(Co_Receita), 1, 6) "
                                 "NOT IN ('562502', '562509', '208902', '208909')"),
                  erro);
}
