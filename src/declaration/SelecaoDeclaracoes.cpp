/*
 * Builds the SQL for the declaration list and for its list of keys. Both use ordenacao, so key n
 * matches row n. The file also reads or opens a single declaration by its key.
 */
#include "SelecaoDeclaracoes.h"

#include "EstadoPrograma.h"

#include <QSqlQuery>

namespace SelecaoDeclaracoes {

namespace {

QString ordenacao(Ordem ordem)
{
    // Within one CNPJ or name, rows sort by In_mofg descending and then by In_Retificadora. Both
    // queries share this clause, so their rows stay aligned.
    return ordem == Ordem::PorCNPJ ? QStringLiteral(" ORDER BY Nu_CNPJ, In_mofg DESC, In_Retificadora")
                                   : QStringLiteral(" ORDER BY No_Nome_Empresarial, In_mofg DESC, In_Retificadora");
}

} // namespace

ConsultaSQL Consulta(Ordem ordem)
{
    return {QStringLiteral("SELECT %1, Id_Declaracao FROM DECLARACAO").arg(ListaDeclaracoes::Colunas) + ordenacao(ordem),
            {}};
}

ConsultaSQL ConsultaChaves(Ordem ordem)
{
    return {QStringLiteral("SELECT Id_Declaracao FROM DECLARACAO") + ordenacao(ordem), {}};
}

std::optional<Ordem> OrdemDaColuna(int coluna)
{
    switch (coluna) {
    case ListaDeclaracoes::ColCNPJ:
        return Ordem::PorCNPJ;
    case ListaDeclaracoes::ColNome:
        return Ordem::PorNome;
    default:
        return std::nullopt;
    }
}

} // namespace SelecaoDeclaracoes

QSqlRecord LeDeclaracao(const QSqlDatabase& banco, qint64 idDeclaracao)
{
    QSqlQuery q = ConsultaSQL{QStringLiteral("SELECT * FROM DECLARACAO WHERE Id_Declaracao = ?"), {idDeclaracao}}
                      .executa(banco);
    // Only the first row is read. When there is no row, the record is empty, and AbreDeclaracao
    // treats the declaration as gone.
    return q.next() ? q.record() : QSqlRecord();
}

bool AbreDeclaracao(EstadoPrograma& estado, qint64 idDeclaracao)
{
    const QSqlRecord linha = LeDeclaracao(estado.BancoDados, idDeclaracao);
    if (linha.isEmpty())
        return false;
    CarregaDeclaracao(estado.DeclaracaoAtual, linha);
    return true;
}
