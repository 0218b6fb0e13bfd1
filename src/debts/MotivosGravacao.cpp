/*
 * Builds the QSqlError reasons that stores report when they refuse a write or a commit fails, and
 * repeats a store while the user chooses to retry.
 */
#include "MotivosGravacao.h"

#include "ComandosBanco.h"

namespace {

QSqlError recusa(const QString& motivo, QSqlError::ErrorType tipo = QSqlError::StatementError)
{
    return QSqlError(QString(), motivo, tipo);
}

} // namespace

QSqlError RecusaDebitoAlheio()
{
    return recusa(QStringLiteral("the debt is not the open declaration's"));
}

QSqlError RecusaLinhaAusente()
{
    return recusa(QStringLiteral("the debt has no such row"));
}

QSqlError FalhaConfirmacao()
{
    return recusa(QStringLiteral("the transaction was not committed"), QSqlError::TransactionError);
}

// Always returns false, so callers can write "ok || Informa(erro, motivo)" and record the reason
// when erro is given.
bool Informa(QSqlError* erro, const QSqlError& motivo)
{
    if (erro)
        *erro = motivo;
    return false;
}

// The first attempt always runs. Later attempts run only while the previous one failed and
// RepeteAposErro, given its error, says to repeat.
bool GravaRepetindo(Mensageiro& mensagens, const std::function<bool(QSqlError*)>& grava)
{
    QSqlError erro;
    bool gravou = false;
    do {
        gravou = grava(&erro);
    } while (!gravou && RepeteAposErro(mensagens, erro));
    return gravou;
}
