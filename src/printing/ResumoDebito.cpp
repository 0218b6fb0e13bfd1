/*
 * Prints the summary block that opens a debt's pages, reading the debt's fields through
 * FolhaDebito. ImprimeResumoDebito starts a new page with the declaration header, then picks one
 * of two layouts by In_Tipo. Both layouts print identification lines and money rows whose values
 * come from LeTotaisDebito. Both keep doc.LinhasPagina current: the month layout counts line by
 * line, while the previous-quarter layout adds one sum at its end.
 */
#include "ResumoDebito.h"

#include "CarregaDados.h"
#include "Formatacao.h"
#include "Primitivas.h"
#include "SaldoDebito.h"

namespace {

constexpr double ColunaSoma = 10;
constexpr double ColunaItem = 12;
constexpr int MargemDireita = 5;
constexpr int LarguraGrupo = 65;
constexpr int ColunaGrupo = 24;
constexpr int ColunaDenominacao = 19;
// The lines of the previous-quarter layout, counted at its end.
constexpr int LinhasTrimAnterior = 21;

// Clamps a negative amount to zero, so a balance never prints below zero.
Moeda positiva(Moeda m)
{
    return m > Moeda() ? m : Moeda();
}

QString codigoReceita(const FolhaDebito& f)
{
    const QString codigo = f.campo(QStringLiteral("Co_Receita"));
    // A six-character code gets the @@@@-@@ mask; a code of any other length prints unchanged.
    return codigo.size() == 6 ? Formatacao::AplicaMascara(codigo, QStringLiteral("@@@@-@@")) : codigo;
}

void imprimeGrupo(FolhaDebito& f)
{
    // The label stays on its line, and the group's name wraps from column 24 to at most 65
    // characters.
    ImprimeNaColuna(f.Printer(), ColunaTexto, QStringLiteral("GRUPO DO TRIBUTO: "), true);
    ImprimeParagrafo(f.Printer(), LarguraGrupo, f.leituras.grupo(f.campo(QStringLiteral("In_Grupo_Tributo"))),
                     ColunaGrupo);
}

void imprimeDenominacao(FolhaDebito& f, int largura)
{
    ImprimeNaColuna(f.Printer(), ColunaTexto, QStringLiteral("DENOMINAÇÃO: "), true);
    const QString nome = f.leituras.receita(f.campo(QStringLiteral("Co_Receita")));
    // A blank name is passed as one blank, so the paragraph beside the label still receives text.
    ImprimeParagrafo(f.Printer(), largura, nome.isEmpty() ? QStringLiteral(" ") : nome, ColunaDenominacao);
}

// The line identifying the establishment, incorporation or work by group.
void imprimeIdentificacao(FolhaDebito& f, const QString& grupo)
{
    // The first eight characters of the declarant's CNPJ form the root, which a six-character
    // establishment or incorporation suffix completes to the 14 characters of a full CNPJ.
    const QString raiz = f.declaracao(QStringLiteral("Nu_CNPJ")).left(8);
    const QString mascaraCNPJ = QStringLiteral("@@.@@@.@@@/@@@@-@@");
    const QString incorporacao = f.campo(QStringLiteral("Nu_CNPJ_Incorporacao"));
    QString linha;
    if (grupo == QLatin1String("03") || grupo == QLatin1String("09")) {
        linha = QStringLiteral("CNPJ DO ESTABELECIMENTO: ")
                + Formatacao::AplicaMascara(raiz + f.campo(QStringLiteral("Nu_CNPJ_Estabelecimento")), mascaraCNPJ);
    } else if (grupo == QLatin1String("10")) {
        QString numero = incorporacao;
        // Six characters are a suffix joined to the root, fourteen are a full CNPJ, and any other
        // length prints unmasked.
        if (incorporacao.size() == 6)
            numero = Formatacao::AplicaMascara(raiz + incorporacao, mascaraCNPJ);
        else if (incorporacao.size() == 14)
            numero = Formatacao::AplicaMascara(incorporacao, mascaraCNPJ);
        linha = QStringLiteral("CNPJ DA INCORPORAÇÃO: ") + numero;
    } else if (grupo == QLatin1String("13")) {
        linha = QStringLiteral("CEI DA OBRA: ") + Mascara(incorporacao, QStringLiteral("@@.@@@.@@@@@/@@"));
    } else {
        // Other groups print no identification line and add nothing to LinhasPagina.
        return;
    }
    ImprimeNaColuna(f.Printer(), ColunaTexto, linha);
    ++f.doc.LinhasPagina;
}

// "SALDO A PAGAR EM QUOTAS" only where the balance may be split in quotas.
bool saldoEmQuotas(const FolhaDebito& f, const QString& grupo)
{
    // For group 06, only a revenue code starting with 8002 matters, whatever In_saldo_quotas
    // holds. The flag counts only for groups 01, 05 and 09.
    if (grupo == QLatin1String("06"))
        return f.campo(QStringLiteral("Co_Receita")).startsWith(QLatin1String("8002"));
    return f.debito.value(QStringLiteral("In_saldo_quotas")).toBool()
           && (grupo == QLatin1String("01") || grupo == QLatin1String("05") || grupo == QLatin1String("09"));
}

void imprimeDebitoDoMes(FolhaDebito& f)
{
    ObjetoImpressora& Printer = f.Printer();
    DocumentoDeclaracao& doc = f.doc;
    const QString grupo = f.campo(QStringLiteral("In_Grupo_Tributo"));
    const TotaisDebito t = LeTotaisDebito(f.debito);
    // Sums print at ColunaSoma, and their items print two units further in at ColunaItem; each
    // label stays on its line for the right-aligned value.
    const auto soma = [&](const QString& rotulo, Moeda valor) {
        ImprimeNaColuna(Printer, ColunaSoma, rotulo, true);
        ValorDireita(doc, valor.formata());
    };
    const auto item = [&](const QString& rotulo, Moeda valor) {
        ImprimeNaColuna(Printer, ColunaItem, rotulo, true);
        ValorDireita(doc, valor.formata());
    };

    // Quarter-line gaps above and below the title leave room for the rule.
    Printer.CurrentY += 0.25;
    ImprimeNaColuna(Printer, ColunaTexto, QStringLiteral("Débito Apurado e Créditos Vinculados-R$"));
    // Lines printed by ImprimeNaColuna alone are counted here by hand; rows ending in ValorDireita
    // or LinhaEmBranco get no increment in this function.
    ++doc.LinhasPagina;
    Printer.CurrentY += 0.25;
    Regua(Printer);
    Fonte(Printer, 9, false);
    LinhaEmBranco(doc);

    imprimeGrupo(f);
    ++doc.LinhasPagina;
    imprimeIdentificacao(f, grupo);
    ImprimeNaColuna(Printer, ColunaTexto, QStringLiteral("CÓDIGO DA RECEITA: ") + codigoReceita(f));
    ++doc.LinhasPagina;
    Printer.CurrentY += 0.15;
    // The denomination wraps at 61 here, against 65 in the previous-quarter layout.
    imprimeDenominacao(f, 61);
    ++doc.LinhasPagina;
    LinhaEmBranco(doc);

    ImprimeNaColuna(Printer, ColunaTexto,
                    QStringLiteral("PERIODICIDADE: ") + f.leituras.periodicidade(f.campo(QStringLiteral("In_Periodicidade"))),
                    true);
    ValorDireita(doc, QStringLiteral("PERÍODO DE APURAÇÃO: ") + f.campo(QStringLiteral("No_PA")));
    LinhaEmBranco(doc);

    soma(QStringLiteral("DÉBITO APURADO"), t.debito);
    ImprimeNaColuna(Printer, ColunaSoma, QStringLiteral("CRÉDITOS VINCULADOS"));
    ++doc.LinhasPagina;
    item(QStringLiteral("- PAGAMENTO"), t.pagamentos);
    item(QStringLiteral("- COMPENSAÇÕES"), t.compensacaoComDarf);
    // The deduction row appears only for group 09, and the instalment row for every group but 10,
    // so the number of rows varies with the group.
    if (grupo == QLatin1String("09"))
        item(QStringLiteral("- DEDUÇÃO COM DARF"), t.deducao);
    if (grupo != QLatin1String("10"))
        item(QStringLiteral("- PARCELAMENTO"), t.parcelamento);
    item(QStringLiteral("- SUSPENSÃO"), t.suspensao);
    soma(QStringLiteral("SOMA DOS CRÉDITOS VINCULADOS"), t.creditosVinculados());
    LinhaEmBranco(doc);
    soma(saldoEmQuotas(f, grupo) ? QStringLiteral("SALDO A PAGAR EM QUOTAS") : QStringLiteral("SALDO A PAGAR DO DÉBITO"),
         t.saldoAPagar());
}

void imprimeDebitoTrimAnterior(FolhaDebito& f)
{
    ObjetoImpressora& Printer = f.Printer();
    const qint64 idDebito = f.debito.value(QStringLiteral("Id_Debito")).toLongLong();
    const TotaisDebito t = LeTotaisDebito(f.debito);
    const QStringList pagamento{QStringLiteral("Va_Pagamentos_DARF")};
    const QStringList compensacao{QStringLiteral("Va_Compensacao_Com_Darf")};
    // Quota payments and compensations are summed from the QUOTA table for this debt's Id_Debito.
    const Moeda pagamentoQuotas = SomaCampos(f.doc.banco, QStringLiteral("QUOTA"), pagamento, idDebito);
    const Moeda compensacaoQuotas = SomaCampos(f.doc.banco, QStringLiteral("QUOTA"), compensacao, idDebito);
    const Moeda creditosQuotas = CreditosQuotas(f.doc.banco, idDebito);
    // This layout counts its lines at the end.
    const auto linha = [&](double coluna, const QString& rotulo, const QString& valor) {
        ImprimeNaColuna(Printer, coluna, rotulo, true);
        AjustaDireita(Printer, valor, MargemDireita);
    };

    SaltaLinha(Printer, 0.25, ColunaTexto);
    Printer.Print(QStringLiteral("Trimestre Anterior"));
    SaltaLinha(Printer, 0.25, 0);
    Regua(Printer);
    Fonte(Printer, 9, false);
    SaltaLinha(Printer, 0, 0);

    imprimeGrupo(f);
    ImprimeNaColuna(Printer, ColunaTexto, QStringLiteral("CÓDIGO DA RECEITA: ") + codigoReceita(f));
    ++f.doc.LinhasPagina;
    imprimeDenominacao(f, 65);
    SaltaLinha(Printer, 0, 0);
    ImprimeNaColuna(Printer, ColunaTexto, QStringLiteral("PERÍODO DE APURAÇÃO: ") + f.campo(QStringLiteral("No_PA")));
    SaltaLinha(Printer, 0, 0);

    linha(ColunaSoma, QStringLiteral("DÉBITO APURADO NO TRIMESTRE ANTERIOR"), t.debito.formata());
    ImprimeNaColuna(Printer, ColunaSoma, QStringLiteral("CRÉDITOS VINCULADOS AO DÉBITO"));
    linha(ColunaItem, QStringLiteral("- Pagamento"), t.pagamentos.formata());
    linha(ColunaItem, QStringLiteral("- Compensações"), t.compensacaoComDarf.formata());
    linha(ColunaItem, QStringLiteral("- Suspensão"), t.suspensao.formata());
    linha(ColunaSoma, QStringLiteral("SOMA DOS CRÉDITOS VINCULADOS AO DÉBITO"), t.creditosTrimAnterior().formata());
    linha(ColunaSoma, QStringLiteral("SALDO A PAGAR DO DÉBITO EM QUOTAS"), t.saldoEmQuotas().formata());
    linha(ColunaSoma, QStringLiteral("QUANTIDADE DE QUOTAS"), f.campo(QStringLiteral("Nu_Qtd_Quotas")));
    ImprimeNaColuna(Printer, ColunaSoma, QStringLiteral("CRÉDITOS VINCULADOS ÀS QUOTAS"));
    linha(ColunaItem, QStringLiteral("- Pagamento"), pagamentoQuotas.formata());
    linha(ColunaItem, QStringLiteral("- Compensações da quota"), compensacaoQuotas.formata());
    linha(ColunaSoma, QStringLiteral("SOMA DOS CRÉDITOS VINCULADOS ÀS QUOTAS"), creditosQuotas.formata());
    // The debt less the quarter's credits and the quotas' credits, floored at zero: 1000 − 300 −
    // 800 gives 0, not −100.
    linha(ColunaSoma, QStringLiteral("SALDO DO DÉBITO"),
          positiva(t.debito - t.creditosTrimAnterior() - creditosQuotas).formata());
    linha(ColunaSoma, QStringLiteral("VALOR PARCELADO DO DÉBITO"), t.parcelamento.formata());
    linha(ColunaSoma, QStringLiteral("SALDO A PAGAR DO DÉBITO"), t.saldoAPagar(creditosQuotas).formata());
    // Adds the fixed count for the whole layout; the code line above already added one. Adding or
    // removing any row in this layout means changing LinhasTrimAnterior.
    f.doc.LinhasPagina += LinhasTrimAnterior;
}

} // namespace

void ImprimeResumoDebito(FolhaDebito& f)
{
    ObjetoImpressora& Printer = f.Printer();
    // The page number goes up before the new page and its header are drawn.
    ++f.doc.NumeroPagina;
    Printer.NewPage();
    CabecalhoDeclaracao(f.doc);
    Fonte(Printer, 10, true);
    Printer.CurrentX = ColunaTexto;
    // In_Tipo 1 takes the month layout; every other value, empty included, takes the
    // previous-quarter layout.
    if (f.campo(QStringLiteral("In_Tipo")) == QLatin1String("1"))
        imprimeDebitoDoMes(f);
    else
        imprimeDebitoTrimAnterior(f);
    // Two blank lines separate the summary from whatever the caller prints next.
    LinhaEmBranco(f.doc);
    LinhaEmBranco(f.doc);
}
