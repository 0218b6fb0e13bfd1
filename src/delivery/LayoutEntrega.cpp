/*
 * Loads the layout dictionary in two queries: DIC_FICHAS rows become FichaLayout entries, then
 * DIC_LINHAS lines are attached to their sheet by Nu_Ficha. Either query failing returns no
 * layout, with the query's error in *erro when a pointer is given.
 */
#include "LayoutEntrega.h"

#include "Motor.h"
#include "SQL.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// Always false, so callers can return it directly.
bool Falha(QSqlError* erro, const QSqlQuery& q)
{
    if (erro)
        *erro = q.lastError();
    return false;
}

bool LeFichas(const QSqlDatabase& banco, QVector<FichaLayout>& fichas, QSqlError* erro)
{
    // Sheets are appended in the order the query returns them.
    QSqlQuery q = MontaSQLTabela(QStringLiteral("DIC_FICHAS"), 0).executa(banco);
    if (!q.isActive())
        return Falha(erro, q);
    while (q.next()) {
        FichaLayout f;
        f.Nu_Ficha = q.value(QStringLiteral("Nu_Ficha")).toString();
        f.No_Tabela = q.value(QStringLiteral("No_Tabela")).toString();
        f.Nu_Seq_Apresentacao = q.value(QStringLiteral("Nu_Seq_Apresentacao")).toInt();
        f.Nu_Tamanho_Registro = q.value(QStringLiteral("Nu_Tamanho_Registro")).toInt();
        f.Nu_Pri_Cpo_Tabela = q.value(QStringLiteral("Nu_Pri_Cpo_Tabela")).toInt();
        f.Nu_Ult_Cpo_Tabela = q.value(QStringLiteral("Nu_Ult_Cpo_Tabela")).toInt();
        f.Nu_Pri_Cpo_Layout = q.value(QStringLiteral("Nu_Pri_Cpo_Layout")).toInt();
        f.Nu_Ult_Cpo_Layout = q.value(QStringLiteral("Nu_Ult_Cpo_Layout")).toInt();
        fichas.append(f);
    }
    return true;
}

bool LeLinhas(const QSqlDatabase& banco, QVector<FichaLayout>& fichas, QSqlError* erro)
{
    // Pointers into fichas stay valid because nothing is added to fichas while lines are read.
    QHash<QString, FichaLayout*> porNumero;
    for (FichaLayout& f : fichas)
        porNumero.insert(f.Nu_Ficha, &f);
    QSqlQuery q(banco);
    LeituraSoParaFrente(q);
    if (!q.exec(QStringLiteral("SELECT Nu_Ficha, Nu_Ordem_Layout, Nu_Tamanho, Co_FormatoCol1, No_Descricao "
                               "FROM DIC_LINHAS WHERE In_Tipo_Apresentacao IN (0, 1, 3) AND Nu_Ordem_Layout <> 0 "
                               "ORDER BY Nu_Ficha, Nu_Linha_Corrida, Nu_Ordem_Layout")))
        return Falha(erro, q);
    // A line whose Nu_Ficha names no loaded sheet is dropped; with duplicate sheet numbers the
    // hash keeps the last sheet.
    while (q.next())
        if (FichaLayout* f = porNumero.value(q.value(0).toString())) {
            // Columns are read by position, in the SELECT's order.
            LinhaLayout l{q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toString(), {}};
            // Example: Nu_Ordem_Layout 7 and description "CNPJ" give "07 (CNPJ)".
            l.nome = QStringLiteral("%1 (%2)").arg(l.Nu_Ordem_Layout, 2, 10, QLatin1Char('0')).arg(l.No_Descricao);
            f->linhas.append(l);
        }
    return true;
}

} // namespace

std::optional<QVector<FichaLayout>> CarregaLayoutEntrega(const QSqlDatabase& banco, QSqlError* erro)
{
    QVector<FichaLayout> fichas;
    // Lines are read only after the sheets loaded.
    if (!LeFichas(banco, fichas, erro) || !LeLinhas(banco, fichas, erro))
        return std::nullopt;
    return fichas;
}
