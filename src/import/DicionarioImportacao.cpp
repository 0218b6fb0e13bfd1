/*
 * Fills the run's look-up tables in EstadoImportacao from four reads in a fixed order: the
 * delivery layout, the sheet names in DIC_FICHAS, the presentation-3 field names in DIC_LINHAS,
 * and the TRIBUTO rows. The first read that fails stops the load and returns its error. An invalid
 * QSqlError means every read succeeded. Consulta runs one query and hands each row to a callback.
 */
#include "DicionarioImportacao.h"

#include "Motor.h"

#include <QSqlQuery>
#include <functional>

namespace {

// Returns the exec error, or a default, invalid QSqlError once every fetched row has gone through
// linha.
QSqlError Consulta(const QSqlDatabase& banco, const QString& sql, const std::function<void(const QSqlQuery&)>& linha)
{
    QSqlQuery q(banco);
    LeituraSoParaFrente(q);
    if (!q.exec(sql))
        return q.lastError();
    while (q.next())
        linha(q);
    return {};
}

} // namespace

QSqlError CarregaDicionarioImportacao(const QSqlDatabase& banco, EstadoImportacao& e)
{
    QSqlError erro;
    const auto fichas = CarregaLayoutEntrega(banco, &erro);
    if (!fichas)
        return erro;
    // Fichas is cleared only after the layout read has succeeded, so a failed read leaves the
    // previous layouts in place.
    e.Fichas.clear();
    for (const FichaLayout& f : *fichas)
        e.Fichas.insert(f.Nu_Ficha, f);
    erro = Consulta(banco, QStringLiteral("SELECT Nu_Ficha, No_Descricao FROM DIC_FICHAS"), [&](const QSqlQuery& q) {
        e.NomesFichas.insert(q.value(0).toString(), q.value(1).toString());
    });
    if (erro.isValid())
        return erro;
    erro = Consulta(banco,
                    QStringLiteral("SELECT Nu_Ficha, Nu_Linha_Corrida, No_Descricao FROM DIC_LINHAS "
                                   "WHERE In_Tipo_Apresentacao = 3"),
                    [&](const QSqlQuery& q) {
                        // The key is Nu_Ficha + "/" + Nu_Linha_Corrida, such as "10/7", which is
                        // the form GravaErroImportacao rebuilds from a record code and an unpadded
                        // field number.
                        e.NomesCampos.insert(q.value(0).toString() + '/' + q.value(1).toString(),
                                             q.value(2).toString());
                    });
    if (erro.isValid())
        return erro;
    return Consulta(banco,
                    QStringLiteral("SELECT Co_Receita, In_Grupo_Tributo, In_Debito_SCP, In_Periodicidade, In_KWD "
                                   "FROM TRIBUTO"),
                    [&](const QSqlQuery& q) {
                        const QString codigo = q.value(0).toString();
                        // Tributos is keyed by the trimmed code, but the 4-character prefix is cut
                        // from the untrimmed one. Only the first row of each prefix is kept, so
                        // KwdPorReceita4 follows the order in which the query returns TRIBUTO
                        // rows.
                        e.Tributos.insert(codigo.trimmed(), {q.value(1).toString(), q.value(2).toInt(),
                                                             q.value(3).toString().trimmed()});
                        if (!e.KwdPorReceita4.contains(codigo.left(4)))
                            e.KwdPorReceita4.insert(codigo.left(4), q.value(4).toString().trimmed());
                    });
}
