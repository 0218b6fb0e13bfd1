/*
 * Loads the layout dictionary from its tables into memory: code-to-name maps for symbols and
 * masks, one FichaDicionario per sheet, and the tax-group names. Each function runs one query and
 * copies its rows. A failed query yields an empty or default result.
 */
#include "Dicionario.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QMap<int, QString> carregaTabelaCodigos(const QSqlDatabase& banco, const QString& sql)
{
    QMap<int, QString> tabela;
    QSqlQuery q(sql, banco);
    while (q.next())
        tabela.insert(q.value(0).toInt(), q.value(1).toString());
    return tabela;
}

} // namespace

QMap<int, QString> CarregaSimbolos(const QSqlDatabase& banco)
{
    return carregaTabelaCodigos(banco, QStringLiteral("SELECT Co_Simbolo, No_Simbolo FROM DIC_SIMBOLO"));
}

QMap<int, QString> CarregaMascaras(const QSqlDatabase& banco)
{
    return carregaTabelaCodigos(banco, QStringLiteral("SELECT Co_Mascara, No_Mascara FROM DIC_MASCARA"));
}

QVector<FichaDicionario> CarregaDicionarioFichas(const QSqlDatabase& banco)
{
    QVector<FichaDicionario> fichas;
    // The INNER JOIN leaves out any sheet whose Nu_Pasta has no row in DIC_PASTAS.
    QSqlQuery q(QStringLiteral("SELECT F.*, P.No_Pasta FROM DIC_FICHAS F "
                               "INNER JOIN DIC_PASTAS P ON F.Nu_Pasta = P.Nu_Pasta"),
                banco);
    while (q.next()) {
        const QSqlRecord r = q.record();
        // A column missing from the record gives an invalid value, so its field reads as empty
        // text or 0.
        const auto texto = [&r](const QString& coluna) { return r.value(coluna).toString(); };
        const auto numero = [&r](const QString& coluna) { return r.value(coluna).toInt(); };
        FichaDicionario f;
        f.Nu_Ficha = texto(QStringLiteral("Nu_Ficha"));
        f.In_Mensal_Trimestral_Anual = texto(QStringLiteral("In_Mensal_Trimestral_Anual"));
        f.No_Descricao = texto(QStringLiteral("No_Descricao"));
        f.No_Descricao_Impressao = texto(QStringLiteral("No_Descricao_Impressao"));
        f.No_Pasta = texto(QStringLiteral("No_Pasta"));
        f.Nu_Max_Colunas = numero(QStringLiteral("Nu_Max_Colunas"));
        f.Nu_Max_Linhas = numero(QStringLiteral("Nu_Max_Linhas"));
        for (int n = 1; n <= 3; ++n) {
            FichaDicionario::ColunaValor& c = f.Colunas[n - 1];
            // The per-column attributes are spelled with a number suffix, e.g. n = 2 reads
            // Nu_Pri_Col_Captacaocol2 and Nu_Pri_Lin_Util_col2 into Colunas[1].
            c.Nu_Pri_Col_Captacao = numero(QStringLiteral("Nu_Pri_Col_Captacaocol%1").arg(n));
            c.Nu_Ult_Col_Captacao = numero(QStringLiteral("Nu_Ult_Col_Captacaocol%1").arg(n));
            c.Nu_Pri_Lin_Util = numero(QStringLiteral("Nu_Pri_Lin_Util_col%1").arg(n));
            c.Nu_Ult_Lin_Util = numero(QStringLiteral("Nu_Ult_Lin_Util_col%1").arg(n));
            c.Nu_Pri_Lin_Foco = numero(QStringLiteral("Nu_Pri_Lin_Foco_col%1").arg(n));
            f.Ds_Cabec_Col[n - 1] = texto(QStringLiteral("Ds_Cabec_Col%1").arg(n));
        }
        f.No_Tabela = texto(QStringLiteral("No_Tabela"));
        f.Nu_Tamanho_Registro = numero(QStringLiteral("Nu_Tamanho_Registro"));
        f.Nu_Pri_Cpo_Tabela = numero(QStringLiteral("Nu_Pri_Cpo_Tabela"));
        f.Nu_Ult_Cpo_Tabela = numero(QStringLiteral("Nu_Ult_Cpo_Tabela"));
        f.Nu_Qtd_Colunas = numero(QStringLiteral("Nu_Qtd_Colunas"));
        fichas.append(f);
    }
    return fichas;
}

std::array<QString, 14> CarregaGrupos(const QSqlDatabase& banco)
{
    std::array<QString, 14> nomes;
    QSqlQuery q(QStringLiteral("SELECT Co_Grupo_Tributo FROM TRIBUTO_GRUPO ORDER BY rowid"), banco);
    // Slot 0 stays empty; with fewer than 13 rows the later slots stay empty too, and rows past
    // the thirteenth are ignored.
    for (int n = 1; n <= 13 && q.next(); ++n)
        nomes[n] = q.value(0).toString();
    return nomes;
}
