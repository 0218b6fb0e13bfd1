/*
 * Creates a month's declaration and, when an origin is given, reloads the new row and hands it to
 * TransporteDebitos to copy the debts. The enclosing transaction is confirmed only after both
 * steps succeed.
 */
#include "NovoMes.h"

#include "ConsultaSQL.h"
#include "MotivosGravacao.h"
#include "Transacao.h"

#include <QSqlQuery>

namespace NovoMes {

std::optional<qint64> CriaDeclaracaoMes(const QSqlDatabase& banco, const IdentificacaoDeclaracao& id,
                                        const QSqlRecord& anterior, const QSqlRecord& origem, bool manterValores,
                                        ResultadoTransporte& resultado, QSqlError* erro)
{
    Transacao transacao(banco);
    if (!transacao.aberta()) {
        Informa(erro, banco.lastError());
        return std::nullopt;
    }
    // Every failure from here on returns before confirma, so the transaction is left unconfirmed.
    const std::optional<qint64> chave = NovaDeclaracao::CriaNovaDeclaracao(banco, id, anterior, erro);
    if (!chave)
        return std::nullopt;
    if (!origem.isEmpty()) {
        // The new row is read back because Transporta needs the full RegistroDeclaracao, not only
        // the key.
        QSqlQuery q = ConsultaSQL{QStringLiteral("SELECT * FROM DECLARACAO WHERE Id_Declaracao = ?"), {*chave}}
                          .executa(banco);
        if (!q.next()) {
            Informa(erro, q.lastError());
            return std::nullopt;
        }
        RegistroDeclaracao nova;
        CarregaDeclaracao(nova, q.record());
        if (!TransporteDebitos::Transporta(banco, nova, origem.value(QStringLiteral("Id_Declaracao")).toLongLong(),
                                           manterValores, resultado, erro))
            return std::nullopt;
    }
    if (!transacao.confirma()) {
        Informa(erro, FalhaConfirmacao());
        return std::nullopt;
    }
    return chave;
}

} // namespace NovoMes
