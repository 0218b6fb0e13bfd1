/*
 * Sets the exclusion flag and In_Operacao on one DECLARACAO row, naming itself as the error
 * routine only while the update runs.
 */
#include "MarcaDeclaracaoExistente.h"

#include "Mensagens.h"

#include <QSqlQuery>

void MarcaDeclaracaoExistente(const QSqlDatabase& banco, EstadoTela& tela, qint64 idDeclaracao, qint64 excluida)
{
    // Keeps the caller's routine name so it is restored after the update, whatever exec returned.
    const QString rotinaAnterior = tela.RotinaErro;
    tela.RotinaErro = QStringLiteral("(MarcaDeclaracaoExistente)");
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("UPDATE DECLARACAO SET In_Decla_Excluida = ?, In_Operacao = 999 WHERE Id_Declaracao = ?"));
    q.addBindValue(excluida);
    q.addBindValue(idDeclaracao);
    q.exec();
    tela.RotinaErro = rotinaAnterior;
}
