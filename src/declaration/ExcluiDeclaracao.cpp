#include "ExcluiDeclaracao.h"

#include "ComandosBanco.h"
#include "ConsultaSQL.h"
#include "EstadoPrograma.h"
#include "Transacao.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

bool excluiLinha(const QSqlDatabase& banco, const QVariant& idDeclaracao, QSqlError* erro)
{
    return ExecutaComando(banco, QStringLiteral("DELETE FROM DECLARACAO WHERE Id_Declaracao = ?"), {idDeclaracao}, erro);
}

} // namespace

bool ExcluiDeclaracao(EstadoPrograma& estado, qint64 idDeclaracao, QSqlError* erro)
{
    Transacao transacao(estado.BancoDados);
    if (!excluiLinha(estado.BancoDados, idDeclaracao, erro) || !transacao.confirma())
        return false;
    if (estado.DeclaracaoAtual.IdDeclaracao == idDeclaracao) {
        LimpaDeclaracao(estado.DeclaracaoAtual);
        LimpaDebito(estado.DebitoAtual);
    }
    return true;
}

bool LimpaOperacoesInterrompidas(const QSqlDatabase& banco)
{
    const auto primeira = [&banco](int operacao) {
        QSqlQuery q = ConsultaSQL{QStringLiteral("SELECT Id_Declaracao, In_Decla_Excluida FROM DECLARACAO "
                                                 "WHERE In_Operacao = ? ORDER BY Id_Declaracao LIMIT 1"),
                                  {operacao}}
                          .executa(banco);
        return q.next() ? q.record() : QSqlRecord();
    };
    const QSqlRecord emConstrucao = primeira(1);
    const QSqlRecord substituindo = primeira(2);

    Transacao transacao(banco);
    if (!emConstrucao.isEmpty() && !excluiLinha(banco, emConstrucao.value(0), nullptr))
        return false;
    if (!substituindo.isEmpty()
        && (!excluiLinha(banco, substituindo.value(1), nullptr)
            || !ExecutaComando(banco,
                        QStringLiteral("UPDATE DECLARACAO SET In_Operacao = 0, In_Decla_Excluida = 0 "
                                       "WHERE Id_Declaracao = ?"),
                        {substituindo.value(0)}, nullptr)))
        return false;
    return transacao.confirma();
}
