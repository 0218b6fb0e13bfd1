#include "SelecaoDeclaracoes.h"

#include "EstadoPrograma.h"

#include <QSqlQuery>

namespace SelecaoDeclaracoes {

ConsultaSQL Consulta(Ordem ordem)
{
    const QString colunas =
        QStringLiteral("SELECT %1, Id_Declaracao FROM DECLARACAO ORDER BY ").arg(ListaDeclaracoes::Colunas);
    const QString ordenacao = ordem == Ordem::PorCNPJ
        ? QStringLiteral("Nu_CNPJ, In_mofg DESC, In_Retificadora")
        : QStringLiteral("No_Nome_Empresarial, In_mofg DESC, In_Retificadora");
    return {colunas + ordenacao, {}};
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
