/*
 * Builds the parameterised SELECT texts the store runs, each as a ConsultaSQL holding the text and
 * the values bound to its '?' marks, in order. MontaSQLTabela dispatches on the upper-cased table
 * name. Debts go through debito, which shares debitosComGrupo and the fixed debt order with
 * MontaSQLDebitoDoGrupo. Code tables and owner-keyed tables come from two fixed name maps. Every
 * ORDER BY passes through OrdemComNulos, so NULLs sort first on ascending terms and last on
 * descending ones.
 */
#include "SQL.h"

#include <QHash>
#include <QStringList>

namespace {

// Built once from OrdemComNulos and appended by both debt listings and by MontaSQLDebitoDoGrupo,
// so the group's "first" debt is the first row of the full listing.
const QString OrdemDebito = QStringLiteral(" ORDER BY ")
    + OrdemComNulos(QStringLiteral("In_Tipo, DEBITO.In_Grupo_Tributo, Nu_CNPJ_Estabelecimento, Nu_CNPJ_Incorporacao, "
                                   "Co_Receita, In_Ano_Apuracao, In_Trimestre_Apuracao, In_Mes_Apuracao, "
                                   "In_Dia_Apuracao, Nu_Qtd_Quotas"));

// The debts of the declaration with their group's code and name, before the order.
ConsultaSQL debitosComGrupo(qint64 chave, const QString& tipo)
{
    ConsultaSQL c{QStringLiteral("SELECT DEBITO.*, TRIBUTO_GRUPO.Co_Grupo_Tributo, TRIBUTO_GRUPO.No_Grupo_Tributo "
                                 "FROM DEBITO INNER JOIN TRIBUTO_GRUPO "
                                 "ON DEBITO.In_Grupo_Tributo = TRIBUTO_GRUPO.In_Grupo_Tributo "
                                 "WHERE DEBITO.Id_Declaracao = ?"),
                  {chave}};
    // An empty tipo adds no filter, so every kind is listed; otherwise the bound values become
    // {chave, tipo}, matching the order of the '?' marks.
    if (!tipo.isEmpty()) {
        c.texto += QStringLiteral(" AND In_Tipo = ?");
        c.valores << tipo;
    }
    return c;
}

// modo "" lists debts with their group columns, "VP" lists the plain rows of one kind, and "CVQ"
// returns the single debt idDebitoAtual of that kind. Unlike the "" mode, VP and CVQ always bind
// tipo as a condition.
ConsultaSQL debito(qint64 chave, const QString& tipo, const QString& modo, qint64 idDebitoAtual)
{
    if (modo.isEmpty()) {
        ConsultaSQL c = debitosComGrupo(chave, tipo);
        c.texto += OrdemDebito;
        return c;
    }
    if (modo == QLatin1String("VP"))
        return {QStringLiteral("SELECT * FROM DEBITO WHERE Id_Declaracao = ? AND In_Tipo = ?") + OrdemDebito,
                {chave, tipo}};
    if (modo == QLatin1String("CVQ"))
        return {QStringLiteral("SELECT * FROM DEBITO WHERE Id_Declaracao = ? AND Id_Debito = ? AND In_Tipo = ?")
                    + OrdemDebito,
                {chave, idDebitoAtual, tipo}};
    return {};
}

// Tables selected by their owner's key, with their fixed ordering; the
// schema indexes each table in the same order, so that no listing sorts.
struct Selecao {
    // Column that chave is compared with.
    const char* chave;
    // Comma-separated terms handed to OrdemComNulos; null means no ORDER BY at all.
    const char* ordem;
};

const QHash<QString, Selecao>& selecoesPorChave()
{
    // Each quota table shares its debt counterpart's ordering and differs only in its key column,
    // Id_Quota instead of Id_Debito.
    static const char* const ordemPagamento =
        "Nu_CNPJ_DARF, Co_Receita, PA_Invertido, DV_Invertida, Nu_Referencia, Va_Principal, Va_Multa, Va_Juros, "
        "Va_Pago_Debito, In_Seq_Reg";
    static const char* const ordemCompensacaoComDarf =
        "In_Tipo_processo DESC, Va_Compensado_Debito DESC, Nu_Processo, In_Seq_Reg";
    static const char* const ordemCompensacaoSemDarf =
        "In_Origem_Credito_Ordem, Va_Compensado_Debito DESC, In_Tipo_processo DESC, Nu_Processo, In_Seq_Reg";
    static const QHash<QString, Selecao> selecoes{
        {QStringLiteral("REPRESENTANTE_RESPONSAVEL"), {"Id_Declaracao", nullptr}},
        {QStringLiteral("PAGAMENTO_COM_DARF"), {"Id_Debito", ordemPagamento}},
        {QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"), {"Id_Quota", ordemPagamento}},
        {QStringLiteral("COMPENSACAO_COM_DARF"), {"Id_Debito", ordemCompensacaoComDarf}},
        {QStringLiteral("QUOTA_COMPENSACAO_COM_DARF"), {"Id_Quota", ordemCompensacaoComDarf}},
        {QStringLiteral("COMPENSACAO_SEM_DARF"), {"Id_Debito", ordemCompensacaoSemDarf}},
        {QStringLiteral("QUOTA_COMPENSACAO_SEM_DARF"), {"Id_Quota", ordemCompensacaoSemDarf}},
        {QStringLiteral("DEDUCAO_COM_DARF"),
         {"Id_Debito", "Nu_CNPJ_DARF, Co_Receita, PA_Invertido, Da_Vencimento, Nu_Referencia, Va_Principal, "
                       "Va_Deducao_Debito, In_Seq_Reg"}},
        {QStringLiteral("SUSPENSAO"),
         {"Id_Debito", "Va_Suspenso_Debito DESC, In_Motivo_Suspensao_Ordem, In_Tipo_Suspensao, Nu_Processo, "
                       "In_Seq_Reg"}},
        {QStringLiteral("PARCELAMENTO_FORMALIZADO"), {"Id_Debito", "Nu_Processo, Va_Parcelado_Debito"}},
        {QStringLiteral("QUOTA"), {"Id_Debito", "Nu_Quota"}},
    };
    return selecoes;
}

// Code tables listed whole, or one row by code in mode "IMP".
const QHash<QString, QString>& colunasCodigo()
{
    // Maps each code table to the column its code is matched on in mode IMP.
    static const QHash<QString, QString> colunas{
        {QStringLiteral("CB_NATUREZA_JURIDICA"), QStringLiteral("Co_Natureza_Juridica")},
        {QStringLiteral("CB_ATIVIDADE_ECONOMICA"), QStringLiteral("Co_Atividade")},
        {QStringLiteral("CB_UF"), QStringLiteral("Co_Uf")},
    };
    return colunas;
}

} // namespace

ConsultaSQL MontaSQLTabela(const QString& tabela, qint64 chave, const QString& tipo, const QString& modo,
                           const QString& codigo, qint64 idDebitoAtual)
{
    const QString nome = tabela.toUpper();
    if (nome == QLatin1String("DEBITO"))
        return debito(chave, tipo, modo, idDebitoAtual);
    // Outside DEBITO, a non-empty modo is accepted only as IMP on a code table. For example,
    // TRIBUTO or DECLARACAO with IMP, or any table with VP, returns the empty query here.
    if (!modo.isEmpty() && !(modo == QLatin1String("IMP") && colunasCodigo().contains(nome)))
        return {};
    if (nome == QLatin1String("DECLARACAO"))
        return {QStringLiteral("SELECT * FROM DECLARACAO INNER JOIN REPRESENTANTE_RESPONSAVEL "
                               "ON DECLARACAO.Id_Declaracao = REPRESENTANTE_RESPONSAVEL.Id_Declaracao "
                               "WHERE DECLARACAO.Id_Declaracao = ?"),
                {chave}};
    if (nome == QLatin1String("TRIBUTO"))
        return {QStringLiteral("SELECT * FROM TRIBUTO WHERE Co_Receita = ?"), {codigo}};
    if (nome == QLatin1String("DIC_FICHAS"))
        return {QStringLiteral("SELECT * FROM DIC_FICHAS ORDER BY Nu_Ficha"), {}};
    if (colunasCodigo().contains(nome)) {
        if (modo.isEmpty())
            return {QStringLiteral("SELECT * FROM ") + nome, {}};
        // nome enters the text only after matching a listed table, and the code itself is bound.
        // For example, CB_UF in IMP gives "SELECT * FROM CB_UF WHERE Co_Uf = ?" with {codigo}.
        return {QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(nome, colunasCodigo().value(nome)), {codigo}};
    }
    const auto s = selecoesPorChave().constFind(nome);
    if (s == selecoesPorChave().constEnd())
        return {};
    // chave binds to the owner column. For example, QUOTA gives "SELECT * FROM QUOTA WHERE
    // Id_Debito = ? ORDER BY Nu_Quota NULLS FIRST".
    ConsultaSQL c{QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(nome, QLatin1String(s->chave)), {chave}};
    if (s->ordem)
        c.texto += QStringLiteral(" ORDER BY ") + OrdemComNulos(QLatin1String(s->ordem));
    return c;
}

ConsultaSQL MontaSQLDebitoDoGrupo(qint64 idDeclaracao, const QString& tipo, const QString& grupo, qint64 idDebito)
{
    ConsultaSQL c = debitosComGrupo(idDeclaracao, tipo);
    c.texto += QStringLiteral(" AND DEBITO.In_Grupo_Tributo = ?");
    c.valores << grupo;
    // The values end as {idDeclaracao, [tipo], grupo, [idDebito]}. An idDebito of 0 drops the debt
    // filter, so LIMIT 1 under the debt order picks the group's first debt.
    if (idDebito != 0) {
        c.texto += QStringLiteral(" AND DEBITO.Id_Debito = ?");
        c.valores << idDebito;
    }
    c.texto += OrdemDebito + QStringLiteral(" LIMIT 1");
    return c;
}

QString OrdemComNulos(const QString& termos)
{
    QStringList r;
    for (const QString& termo : termos.split(',')) {
        const QString t = termo.trimmed();
        // Each trimmed term gets its NULL placement from its own direction. For example,
        // "Nu_Processo, Va_Compensado_Debito DESC" becomes "Nu_Processo NULLS FIRST,
        // Va_Compensado_Debito DESC NULLS LAST". The DESC test ignores case, and any other term
        // counts as ascending.
        r << t + (t.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive) ? QStringLiteral(" NULLS LAST")
                                                                        : QStringLiteral(" NULLS FIRST"));
    }
    return r.join(QStringLiteral(", "));
}
