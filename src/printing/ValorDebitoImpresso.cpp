/*
 * Prints the debt-value block of a declaration's debt sheet and works out the balance-option line
 * shown under it. ImprimeValorDebito prints the bold title with the right-aligned total, a ruler,
 * the ExplicaDebito paragraph and then TextoSaldoQuotas's line, adding to the document's line
 * count as it goes. TextoSaldoQuotas reads the group, periodicity and code from the debt record
 * and two flags from the declaration record, and picks the reduction-balance text, the quota-split
 * text or nothing.
 */
#include "ValorDebitoImpresso.h"

#include "Primitivas.h"
#include "ValorDebito.h"

namespace {

// The total's right margin, and the column width of the explanation paragraph.
constexpr int MargemDireita = 5;
constexpr int LarguraExplicacao = 65;

// Any value that QVariant::toBool takes as true prints "Sim".
QString simNao(const QVariant& valor)
{
    return valor.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
}

} // namespace

QString TextoSaldoQuotas(const QSqlRecord& debito, const QSqlRecord& declaracao)
{
    const QString grupo = debito.value(QStringLiteral("In_Grupo_Tributo")).toString().trimmed();
    const QString periodicidade = debito.value(QStringLiteral("In_Periodicidade")).toString().trimmed();
    const QString codigo = debito.value(QStringLiteral("Co_Receita")).toString().trimmed();
    // True when the code's fifth and sixth characters are "10", as in "123410". A code shorter
    // than six characters gives a shorter mid and is never true.
    const bool variacao10 = codigo.mid(4, 2) == QLatin1String("10");
    const bool irpj = grupo == QLatin1String("01");
    const bool csll = grupo == QLatin1String("05");

    // Monthly debts of group 01 or 05 get the reduction-balance answer, unless their first four
    // digits are listed or the declaration carries the suspension-balance flag. This rule is tried
    // first, so such a debt never reaches the quota rule.
    if ((irpj || csll) && periodicidade == QLatin1String("M")
        && !QStringList{"0231", "0507", "3225", "3317", "9086"}.contains(codigo.left(4))
        && !declaracao.value(QStringLiteral("In_Balanco_Suspensao")).toBool())
        return QStringLiteral("Balanço de redução:  ") + simNao(debito.value(QStringLiteral("In_Balanço_Redução")));

    // Group 05 codes qualify without the "10" variation. Group 01 codes qualify without it too,
    // except the four listed ones.
    const bool codigoDivisivel = (csll && !variacao10)
        || (irpj && !variacao10 && !QStringList{"208902", "208909", "562502", "562509"}.contains(codigo));
    // The declaration's special situation must be "0" and the debt's type anything but "2".
    const bool situacaoNormal =
        declaracao.value(QStringLiteral("In_Situacao_Especial")).toString().trimmed() == QLatin1String("0")
        && debito.value(QStringLiteral("In_Tipo")).toString().trimmed() != QLatin1String("2");
    // A substring test, as the codes were listed: a shorter code inside one
    // of them counts too.
    const bool foraDaLista = !irpj || !QStringLiteral("20892 20899 56252 56259 89721 89722").contains(codigo);
    // The quota-split question applies only to quarterly debts that meet all three conditions.
    if (periodicidade == QLatin1String("T") && codigoDivisivel && situacaoNormal && foraDaLista)
        return QStringLiteral("O saldo deste débito será dividido em duas ou três quotas: ")
               + simNao(debito.value(QStringLiteral("In_saldo_quotas")));
    // Empty when neither rule applies. ImprimeValorDebito still prints and counts the indented
    // line.
    return {};
}

void ImprimeValorDebito(FolhaDebito& f)
{
    ObjetoImpressora& Printer = f.Printer();
    const QString grupo = f.campo(QStringLiteral("In_Grupo_Tributo"));
    const Moeda valor = f.valor(QStringLiteral("Va_Debito"));

    Fonte(Printer, 10, true);
    SaltaLinha(Printer, 0.25, ColunaTexto);
    Printer.Print(QStringLiteral("Valor do Débito-R$"), true);
    AjustaDireita(Printer, QStringLiteral("Total:   ") + valor.formata(), MargemDireita);
    SaltaLinha(Printer, 0.25, 0);
    Regua(Printer);
    SaltaLinha(Printer, 0.25, ColunaTexto);
    SaltaLinha(Printer, 0, 0);
    // The title and ruler add two lines to the page count.
    f.doc.LinhasPagina += 2;

    Fonte(Printer, 9, false);
    // The SCP flag is read only for group "10", and every other group passes 0.
    const int scp = grupo == QLatin1String("10") ? f.debito.value(QStringLiteral("In_Debito_SCP")).toInt() : 0;
    const QString explicacao = ExplicaDebito(f.campo(QStringLiteral("In_Tipo")), grupo,
                                             f.campo(QStringLiteral("In_Periodicidade")),
                                             f.campo(QStringLiteral("Co_Receita")), scp);
    ImprimeParagrafo(Printer, LarguraExplicacao, explicacao, static_cast<int>(ColunaTexto), valor);
    ++f.doc.LinhasPagina;
    SaltaLinha(Printer, 0.15, ColunaTexto);
    Printer.Print(QString(7, QLatin1Char(' ')) + TextoSaldoQuotas(f.debito, f.doc.declaracao));
    ++f.doc.LinhasPagina;
    LinhaEmBranco(f.doc);
}
