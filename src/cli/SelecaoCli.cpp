/*
 * Selects declarations for a call and formats them as the window's list does. It builds a query
 * with optional CNPJ and month filters, formats each row's columns like the list, and reorders
 * them into six printed columns. LinhasListagem then pads these into aligned lines.
 */
#include "SelecaoCli.h"

#include "ConsultaSQL.h"
#include "ListaDeclaracoes.h"

#include <QSqlRecord>

using namespace ListaDeclaracoes;

ResultadoSelecao SelecionaDeclaracoes(const QSqlDatabase& banco, const ChamadaCli& chamada)
{
    // "WHERE 1 = 1" lets each filter be appended with AND whether or not another filter came
    // before it.
    ConsultaSQL consulta{QStringLiteral("SELECT %1, Id_Declaracao FROM DECLARACAO WHERE 1 = 1").arg(Colunas), {}};
    if (!chamada.cnpj.isEmpty()) {
        consulta.texto += QStringLiteral(" AND Nu_CNPJ = ?");
        consulta.valores << chamada.cnpj;
    }
    if (!chamada.mes.isEmpty()) {
        consulta.texto += QStringLiteral(" AND In_mofg = ?");
        consulta.valores << chamada.mes;
    }
    // Sorted by CNPJ ascending, the latest month first, then by In_Retificadora.
    consulta.texto += QStringLiteral(" ORDER BY Nu_CNPJ, In_mofg DESC, In_Retificadora");
    QSqlQuery q = consulta.executa(banco);
    ResultadoSelecao r;
    if (!q.isActive()) {
        r.erro = q.lastError();
        return r;
    }
    const QHash<QString, QString> situacoes = CarregaSituacoesGrade(banco);
    while (q.next()) {
        DeclaracaoCli d;
        // Id_Declaracao follows the list columns in the SELECT, so it sits at index QtdColunas.
        d.id = q.value(QtdColunas).toLongLong();
        d.cnpj = q.value(ColCNPJ).toString();
        d.mes = q.value(ColMesAno).toString();
        for (int coluna = 0; coluna < QtdColunas; ++coluna) {
            const QVariant valor = q.value(coluna);
            // The situation code is replaced by its grid text; a code with no entry is shown as it
            // is.
            d.colunas << (coluna == ColSituacao ? situacoes.value(valor.toString(), valor.toString())
                                                : FormataColunaDeclaracoes(banco, coluna, valor));
        }
        // Printed as CNPJ, month, kind, situation, event date, name.
        d.colunas = {d.colunas[ColCNPJ],     d.colunas[ColMesAno],     d.colunas[ColTipo],
                     d.colunas[ColSituacao], d.colunas[ColDataEvento], d.colunas[ColNome]};
        r.declaracoes << d;
    }
    return r;
}

QStringList LinhasListagem(const QList<DeclaracaoCli>& declaracoes)
{
    QList<int> larguras(QtdColunas, 0);
    for (const DeclaracaoCli& d : declaracoes)
        for (int i = 0; i < d.colunas.size(); ++i)
            larguras[i] = std::max<int>(larguras[i], d.colunas[i].size());
    QStringList linhas;
    for (const DeclaracaoCli& d : declaracoes) {
        QString linha;
        for (int i = 0; i < d.colunas.size(); ++i)
            linha += i + 1 < d.colunas.size() ? d.colunas[i].leftJustified(larguras[i] + 2) : d.colunas[i];
        linhas << linha.trimmed();
    }
    return linhas;
}
