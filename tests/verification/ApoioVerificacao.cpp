/*
 * Builds test rows in the verification tests' database and reads back what the verification
 * produced. InsereLinhaTeste is the single insert path: InsereDeclaracaoLimpa uses it to write a
 * complete DECLARACAO row plus its REPRESENTANTE_RESPONSAVEL row, and InsereDebitoLimpo uses it to
 * write a DEBITO row whose period is taken from that declaration. LinhasErro runs
 * ConsultaPendencias and turns each row into one '|'-joined text. Acrescimos compares two such
 * snapshots, so a test can see which pendencies a change added.
 */
#include "ApoioVerificacao.h"

#include "GravaLinha.h"
#include "ListaPendencias.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// Inserts through InsereLinha and returns the key it reports, so callers can chain rows such as a
// DEBITO pointing at its DECLARACAO.
qint64 InsereLinhaTeste(const QSqlDatabase& banco, const QString& tabela, const QVariantMap& valores)
{
    // Stays invalid if the insert reports no key, and then toLongLong() yields 0.
    QVariant chave;
    const QSqlError erro = InsereLinha(banco, tabela, valores, &chave);
    // An engine error only prints a warning naming the table; the function still returns, normally
    // with key 0.
    if (erro.isValid())
        qWarning("%s: %s", qPrintable(tabela), qPrintable(erro.text()));
    return chave.toLongLong();
}

// The defaults form a June 2016 declaration (In_mofg "201606"); alteracoes can replace any of its
// columns or add new ones.
qint64 InsereDeclaracaoLimpa(const QSqlDatabase& banco, const QVariantMap& alteracoes)
{
    QVariantMap d{
        {"Nu_CNPJ", "11222333000181"},
        {"In_mofg", "201606"},
        {"In_Situacao_Especial", "0"},
        {"Da_Evento", "00000000"},
        {"Da_Periodo_Inicial", "01"},
        {"Da_Periodo_Final", "3006"},
        {"In_Retificadora", false},
        {"Nu_Retificada", ""},
        {"In_Forma_Tributacao", "2"},
        {"In_Qualificacao", "07"},
        {"In_Variacoes_Monetarias", "1"},
        {"In_Regime_Apuracao_PisPasep_Cofins", "0"},
        {"In_Situacao_PJ_Mes_Decla", "2"},
        {"In_Opcao_MP", "0"},
        {"No_Nome_Empresarial", "Comércio Exemplo Ltda"},
        {"Co_Natureza_Juridica", "2062"},
        {"No_Logradouro", "Rua das Flores"},
        {"Nu_Numero", "100"},
        {"No_Bairro", "Centro"},
        {"No_Municipio", "São Paulo"},
        {"Co_UF_Logradouro", "SP"},
        {"Nu_CEP_UF_Logradouro", "01001000"},
        {"Nu_DDD_Logradouro", "11"},
        {"Nu_Telefone", "32223333"},
        {"No_Email", "contato@exemplo.com.br"},
        {"In_Importacao", "0"},
    };
    // insert overwrites a default with the same key, and keys are case-sensitive, so an override
    // must spell the column exactly as the default does.
    for (auto it = alteracoes.cbegin(); it != alteracoes.cend(); ++it)
        d.insert(it.key(), it.value());
    // The declaration is inserted first because its key is the representative row's Id_Declaracao.
    const qint64 id = InsereLinhaTeste(banco, QStringLiteral("DECLARACAO"), d);
    InsereLinhaTeste(banco, QStringLiteral("REPRESENTANTE_RESPONSAVEL"),
                     {{"Id_Declaracao", id},
                      {"No_Representante", "Maria da Silva"},
                      {"Nu_CPF_Representante", "52998224725"},
                      {"Nu_DDD_Telefone_Representante", "11"},
                      {"Nu_Telefone_Representante", "988887777"},
                      {"No_Email_Representante", "maria@exemplo.com.br"},
                      {"No_Responsavel", "João Souza"},
                      {"Nu_CPF_Responsavel", "11144477735"},
                      {"Nu_CRC_Responsavel", "SP123456"},
                      {"Co_UF_CRC_Responsavel", "SP"},
                      {"Nu_DDD_Telefone_Responsavel", "11"},
                      {"Nu_Telefone_Responsavel", "32224444"}});
    return id;
}

qint64 InsereDebitoLimpo(const QSqlDatabase& banco, qint64 idDeclaracao, const QString& tipo,
                         const QString& grupo, const QString& receita, const QVariantMap& alteracoes)
{
    // One prepared query is reused for both lookups; each prepare discards the previous statement
    // and its bindings.
    QSqlQuery q(banco);
    q.prepare(QStringLiteral("SELECT In_mofg FROM DECLARACAO WHERE Id_Declaracao = ?"));
    q.addBindValue(idDeclaracao);
    // A missing declaration leaves mofg empty, so the year, month and period fields below become
    // empty too.
    const QString mofg = q.exec() && q.next() ? q.value(0).toString() : QString();
    // The month name comes from CB_PAMES. For In_mofg "201606", the month key is mid(4, 2) = "06"
    // and the year is left(4) = "2016".
    q.prepare(QStringLiteral("SELECT No_NoMes FROM CB_PAMES WHERE In_Mes = ?"));
    q.addBindValue(mofg.mid(4, 2));
    const QString nomeMes = q.exec() && q.next() ? q.value(0).toString() : QString();
    // Monthly debt with zero value and empty establishment/incorporation CNPJs; No_PA becomes
    // "<month name> / 2016" for a June 2016 declaration.
    QVariantMap d{
        {"Id_Declaracao", idDeclaracao},
        {"In_Tipo", tipo},
        {"In_Grupo_Tributo", grupo},
        {"Co_Receita", receita},
        {"In_Periodicidade", "M"},
        {"In_Ano_Apuracao", mofg.left(4)},
        {"In_Mes_Apuracao", mofg.mid(4, 2)},
        {"In_Dia_Apuracao", "00"},
        {"Nu_CNPJ_Estabelecimento", ""},
        {"Nu_CNPJ_Incorporacao", ""},
        {"Nu_Qtd_Quotas", 0},
        {"Va_Debito", 0},
        {"In_Trimestre_Apuracao", ""},
        {"No_PA", nomeMes + QStringLiteral(" / ") + mofg.left(4)},
    };
    // Overrides are applied last, so a caller that changes In_Mes_Apuracao must also change No_PA,
    // which was already built from the declaration's month.
    for (auto it = alteracoes.cbegin(); it != alteracoes.cend(); ++it)
        d.insert(it.key(), it.value());
    return InsereLinhaTeste(banco, QStringLiteral("DEBITO"), d);
}

// Checks isNull before reading, because value().toString() on a NULL numeric column would not give
// an empty text.
QString TextoDaColuna(const QSqlQuery& q, int coluna)
{
    return q.isNull(coluna) ? QString() : q.value(coluna).toString();
}

QStringList LinhasErro(const QSqlDatabase& banco)
{
    // Column positions in the result of ConsultaPendencias; the output order below differs from
    // this column order.
    enum { Botao = 0, Ficha = 2, Mensagem = 4, Pa = 7, Grupo = 8, Receita = 10, Incorporacao = 11, Cei = 12, Quota = 15 };
    QSqlQuery q(banco);
    // A failed query returns its error text as the only line, so a comparison with expected lines
    // fails and shows that text.
    if (!q.exec(ConsultaPendencias()))
        return {q.lastError().text()};
    QStringList linhas;
    while (q.next()) {
        // When the CEI column is empty, the incorporation CNPJ fills the same slot, which keeps
        // every line at eight fields.
        const QString cei = TextoDaColuna(q, Cei);
        linhas << QStringList{TextoDaColuna(q, Mensagem), TextoDaColuna(q, Botao), TextoDaColuna(q, Ficha),
                              TextoDaColuna(q, Grupo), TextoDaColuna(q, Receita), TextoDaColuna(q, Pa),
                              cei.isEmpty() ? TextoDaColuna(q, Incorporacao) : cei, TextoDaColuna(q, Quota)}
                      .join('|');
    }
    return linhas;
}

// Difference that respects repeats: antes {a, b} and depois {a, a, c} give {a, c}, because each
// line of antes cancels only one equal line of depois.
QStringList Acrescimos(const QStringList& antes, const QStringList& depois)
{
    // A copy, so removeOne can consume matches without changing the caller's list.
    QStringList restantes = antes;
    QStringList novos;
    for (const QString& linha : depois)
        if (!restantes.removeOne(linha))
            novos << linha;
    return novos;
}
