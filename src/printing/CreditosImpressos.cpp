/*
 * Prints the credit blocks linked to a debt and to its quotas: payments, compensations with and
 * without DARF, deductions, instalment and suspensions. Each Imprime function reads its block
 * total from LeTotaisDebito or from the quota record. It then fills a BlocoCredito with the table,
 * titles, break limits and flags, and gives a per-row lambda to the shared frame. Payment and
 * deduction rows share linhaDarf and differ only by their FormaDarf. Compensation rows share two
 * functions whose quota flag picks the amount label.
 */
#include "CreditosImpressos.h"

#include "BlocoCredito.h"
#include "CreditosDebito.h"
#include "Formatacao.h"
#include "Primitivas.h"
#include "SaldoDebito.h"

namespace {

// The trailing spaces separate the label from the amount in debt-level titles. The quota
// compensation block passes the shorter "Total: " instead.
const QString TotalTitulo = QStringLiteral("Total:   ");

QString texto(const QSqlRecord& linha, const QString& coluna)
{
    return linha.value(coluna).toString().trimmed();
}

Moeda valor(const QSqlRecord& linha, const QString& coluna)
{
    return Moeda::deColuna(linha.value(coluna));
}

QString tabela(TipoCredito tipo)
{
    return Definicao(tipo).tabela;
}

QString tabelaQuota(TipoCredito tipo)
{
    return Definicao(tipo).tabelaQuota;
}

// The principal, fine, interest and their sum of a DARF (or deposit).
void valoresDarf(FolhaDebito& f, const QSqlRecord& linha, const QString& rotuloTotal)
{
    const Moeda principal = valor(linha, QStringLiteral("Va_Principal"));
    const Moeda multa = valor(linha, QStringLiteral("Va_Multa"));
    const Moeda juros = valor(linha, QStringLiteral("Va_Juros"));
    LinhaValor(f, QStringLiteral("Valor do Principal: "), principal);
    LinhaValor(f, QStringLiteral("Valor da Multa: "), multa);
    LinhaValor(f, QStringLiteral("Valor dos Juros: "), juros);
    // The printed total is the sum of the three amounts just printed, not a stored column.
    LinhaValor(f, rotuloTotal, principal + multa + juros);
}

// The payment and deduction rows differ in these texts only.
struct FormaDarf {
    QString relacao;
    QString rotuloCPF;
    QString rotuloCNPJ;
    double colunaNumero;
    QString rotuloFinal;
    QString colunaFinal;
};

void linhaDarf(FolhaDebito& f, const FormaDarf& forma, const QSqlRecord& linha)
{
    ObjetoImpressora& Printer = f.Printer();
    const QString grupo = f.campo(QStringLiteral("In_Grupo_Tributo"));
    const QString receita = texto(linha, QStringLiteral("Co_Receita"));
    LinhaCredito(f, forma.relacao);
    SaltaLinha(Printer, 0.4, ColunaTexto);
    Printer.Print(QStringLiteral("PA: ") + Data(texto(linha, QStringLiteral("Da_Periodo_Apuracao"))), true);
    // Group "09" takes the CPF/CNPJ label, and every other group takes the CNPJ label. The number
    // itself goes through CPFouCNPJ either way.
    Printer.Print(grupo == QLatin1String("09") ? forma.rotuloCPF : forma.rotuloCNPJ, true);
    ImprimeNaColuna(Printer, forma.colunaNumero, CPFouCNPJ(texto(linha, QStringLiteral("Nu_CNPJ_DARF"))), true);
    ValorDireita(f.doc, QStringLiteral("Código da Receita: ") + receita);
    SaltaLinha(Printer, 0.15, ColunaTexto);
    Printer.Print(QStringLiteral("Data de Vencimento: ") + Data(texto(linha, QStringLiteral("Da_Vencimento"))), true);
    ImprimeNumeroReferencia(f, grupo, receita, texto(linha, QStringLiteral("Nu_Referencia")));
    valoresDarf(f, linha, QStringLiteral("Valor Total do DARF: "));
    LinhaValor(f, forma.rotuloFinal, valor(linha, forma.colunaFinal));
}

QString linhaPedido(const QString& tipo)
{
    static const QStringList pedidos{
        QStringLiteral("Sem Processo"), QStringLiteral("Processo Administrativo"), QStringLiteral("Processo Judicial"),
        QStringLiteral("DComp"), QStringLiteral("DComp com Direito Credit. Reconh. em Proc.")};
    bool ok = false;
    const int n = tipo.toInt(&ok);
    // Only a single digit from 0 to 4 maps to a text; for example, "3" gives "DComp". Inputs such
    // as "", "12" or "7" return empty, so linhaSeHouver prints no line.
    if (!ok || tipo.size() != 1 || n < 0 || n >= pedidos.size())
        return {};
    return QStringLiteral("Formalização do Pedido: ") + pedidos[n];
}

// The process or DComp number of a compensation. A masked kind of an
// unlisted length prints as stored rather than being dropped.
QString linhaNumero(const QString& tipo, const QString& processo)
{
    const QString rotulo = QStringLiteral("N° do Processo: ");
    // Kinds "0" and "2" print the number as stored. Kinds "1", "3" and "4" are masked by length,
    // and any other kind gives no line. For example, a 17-character number gets the
    // @@@@@.@@@@@@/@@@@-@@ mask, while 24 characters switch the label to DComp.
    if (tipo == QLatin1String("0") || tipo == QLatin1String("2"))
        return rotulo + processo;
    if (tipo != QLatin1String("1") && tipo != QLatin1String("3") && tipo != QLatin1String("4"))
        return {};
    switch (processo.size()) {
    case 17:
        return rotulo + Formatacao::AplicaMascara(processo, QStringLiteral("@@@@@.@@@@@@/@@@@-@@"));
    case 21:
        return rotulo + Formatacao::AplicaMascara(processo, QStringLiteral("@@@@@@@.@@@@@@@@/@@@@-@@"));
    case 24:
        return QStringLiteral("N° da DComp: ")
               + Formatacao::AplicaMascara(processo, QStringLiteral("@@@@@.@@@@@.@@@@@@.@.@.@@-@@@@"));
    default:
        return rotulo + processo;
    }
}

void linhaSeHouver(FolhaDebito& f, const QString& linha)
{
    if (!linha.isEmpty())
        LinhaCredito(f, linha);
}

QString rotuloCompensado(bool quota)
{
    return quota ? QStringLiteral("Valor Compensado da Quota: ") : QStringLiteral("Valor Compensado do Débito: ");
}

void linhaCompensacaoComDarf(FolhaDebito& f, bool quota, const QSqlRecord& linha)
{
    const QString tipo = texto(linha, QStringLiteral("In_Tipo_processo"));
    LinhaValor(f, rotuloCompensado(quota), valor(linha, QStringLiteral("Va_Compensado_Debito")));
    linhaSeHouver(f, linhaPedido(tipo));
    linhaSeHouver(f, linhaNumero(tipo, texto(linha, QStringLiteral("Nu_Processo"))));
}

void linhaOutraCompensacao(FolhaDebito& f, bool quota, const QSqlRecord& linha)
{
    const QString tipo = texto(linha, QStringLiteral("In_Tipo_processo"));
    LinhaCredito(f, QStringLiteral("Tipo de Crédito: ")
                        + f.leituras.origemCredito(texto(linha, QStringLiteral("In_Origem_Credito"))));
    LinhaValor(f, rotuloCompensado(quota), valor(linha, QStringLiteral("Va_Compensado_Debito")));
    // Kind "4" prints no request line for these compensations. The number line appears only for
    // kinds "1" and "3".
    if (tipo != QLatin1String("4"))
        linhaSeHouver(f, linhaPedido(tipo));
    if (tipo == QLatin1String("1") || tipo == QLatin1String("3"))
        linhaSeHouver(f, linhaNumero(tipo, texto(linha, QStringLiteral("Nu_Processo"))));
}

// A block of rows selected from its table, printed when it has rows.
void blocoComLinhas(FolhaDebito& f, BlocoCredito bloco, const std::function<void(const QSqlRecord&)>& imprimeLinha)
{
    const auto linhas = LinhasBloco(f, bloco.tabela, bloco.dono);
    // The title is printed only when rows exist. A cancelled printout, a failed read or an empty
    // table leaves the block out entirely.
    if (linhas && !linhas->isEmpty())
        ImprimeBloco(f, bloco, *linhas, imprimeLinha);
}

Titulo titulo(const QString& texto, Moeda total, const QString& rotuloTotal = TotalTitulo)
{
    return {texto, rotuloTotal + total.formata()};
}

QString numeroQuota(const QSqlRecord& quota)
{
    return texto(quota, QStringLiteral("Nu_Quota")) + QStringLiteral("ª Quota - ");
}

} // namespace

void ImprimeNumeroReferencia(FolhaDebito& f, const QString& grupo, const QString& receita, const QString& referencia)
{
    QString numero = referencia;
    // Only group "04" with revenue "4028" gets the masked reference; for example, "123456" becomes
    // "1234-56". Any other reference is printed as stored, untrimmed.
    if (grupo == QLatin1String("04") && receita == QLatin1String("4028"))
        numero = Formatacao::AplicaMascara(referencia.trimmed(), QStringLiteral("@@@@-@@"));
    ValorDireita(f.doc, QStringLiteral("N° de Referência: ") + numero);
}

void ImprimePagamentos(FolhaDebito& f, qint64 idDebito)
{
    const Moeda total = LeTotaisDebito(f.debito).pagamentos;
    const Titulo t = titulo(QStringLiteral("Pagamento"), total);
    const FormaDarf forma{QStringLiteral("Relação de DARF vinculados ao Débito."), QStringLiteral("       CPF/CNPJ: "),
                          QStringLiteral("           CNPJ: "), 43, QStringLiteral("Valor Pago do Débito: "),
                          QStringLiteral("Va_Pago_Debito")};
    // The fields are given in declaration order: table, owner, title, repeated title, title test,
    // whether the total is non-zero, own page, and row test. The title test applies only when the
    // payments total is not zero.
    const BlocoCredito bloco{tabela(TipoCredito::Pagamento), idDebito, t, t, LimiteLinhas{11, 57},
                             !total.ehZero(), false, LimiteLinhas{7, 56}};
    blocoComLinhas(f, bloco, [&](const QSqlRecord& linha) { linhaDarf(f, forma, linha); });
}

void ImprimeCompensacoesComDarf(FolhaDebito& f, qint64 idDebito)
{
    const Moeda total = LeTotaisDebito(f.debito).compensacaoComDarf;
    const Titulo t = titulo(QStringLiteral("Compensações-R$"), total);
    const BlocoCredito bloco{tabela(TipoCredito::CompensacaoComDarf), idDebito, t, t, LimiteLinhas{13, 56},
                             !total.ehZero(), false, LimiteLinhas{11, 60}};
    blocoComLinhas(f, bloco, [&](const QSqlRecord& linha) { linhaCompensacaoComDarf(f, false, linha); });
}

void ImprimeDeducoes(FolhaDebito& f, qint64 idDebito)
{
    const Moeda total = LeTotaisDebito(f.debito).deducao;
    const bool cide = f.campo(QStringLiteral("In_Grupo_Tributo")) == QLatin1String("09");
    const Titulo t = titulo(cide ? QStringLiteral("Dedução com DARF-R$") : QStringLiteral("Dedução-R$"), total);
    const FormaDarf forma{QStringLiteral("Relação de DARF vinculados ao Débito:"), QStringLiteral("  CPF/CNPJ: "),
                          QStringLiteral("      CNPJ: "), 38, QStringLiteral("Valor Deduzido do Débito: "),
                          QStringLiteral("Va_Deducao_Debito")};
    const BlocoCredito bloco{tabela(TipoCredito::Deducao), idDebito, t, t, LimiteLinhas{11, 57},
                             !total.ehZero(), false, LimiteLinhas{9, 58}};
    blocoComLinhas(f, bloco, [&](const QSqlRecord& linha) { linhaDarf(f, forma, linha); });
}

void ImprimeOutrasCompensacoes(FolhaDebito& f, qint64 idDebito)
{
    const Moeda total = LeTotaisDebito(f.debito).compensacaoSemDarf;
    // A zero total skips this block before any read. That is why the flag further down is fixed at
    // true.
    if (total.ehZero())
        return;
    const auto linhas = LinhasBloco(f, tabela(TipoCredito::CompensacaoSemDarf), idDebito);
    // Unlike blocoComLinhas, an empty row list is not checked here. A non-zero total with no rows
    // still prints the title.
    if (!linhas)
        return;
    const Titulo t = titulo(QStringLiteral("Outras Compensações-R$"), total);
    const BlocoCredito bloco{tabela(TipoCredito::CompensacaoSemDarf), idDebito, t, t, LimiteLinhas{6, 54},
                             true, false, LimiteLinhas{7, 64}};
    ImprimeBloco(f, bloco, *linhas, [&](const QSqlRecord& linha) { linhaOutraCompensacao(f, false, linha); });
}

void ImprimeParcelamento(FolhaDebito& f, qint64 idDebito)
{
    const auto linhas = LinhasBloco(f, tabela(TipoCredito::Parcelamento), idDebito);
    if (!linhas || linhas->isEmpty())
        return;
    // Only the first row is printed, as the block's single row.
    const QSqlRecord& linha = linhas->first();
    // Every debt gets an instalment row; an empty one (process type "" or
    // "0", no amount) is no instalment.
    const QString tipo = texto(linha, QStringLiteral("In_Tipo_processo"));
    const bool comTipo = !tipo.isEmpty() && tipo != QLatin1String("0");
    const Moeda parcelado = valor(linha, QStringLiteral("Va_Parcelado_Debito"));
    // For example, a row with type "0" and a zero amount prints nothing, not even the title.
    if (!comTipo && parcelado.ehZero())
        return;
    const Moeda total = LeTotaisDebito(f.debito).parcelamento;
    const Titulo t = titulo(QStringLiteral("Parcelamento-R$"), total);
    const BlocoCredito bloco{tabela(TipoCredito::Parcelamento), idDebito, t, t, LimiteLinhas{4, 62},
                             !total.ehZero(), false, std::nullopt};
    ImprimeBloco(f, bloco, {linha}, [&](const QSqlRecord&) {
        LinhaValor(f, QStringLiteral("Valor Parcelado do Débito: "), parcelado);
        if (comTipo)
            LinhaCredito(f, QStringLiteral("Formalização do Pedido: ") + f.leituras.tipoProcesso(tipo));
        const QString processo = texto(linha, QStringLiteral("Nu_Processo"));
        // A 17-character number is masked as a process and a 23-character one as an instalment.
        // Any other non-empty number prints as stored under the process label.
        if (processo.size() == 17)
            LinhaCredito(f, QStringLiteral("N° do Processo: ")
                                + Formatacao::AplicaMascara(processo, QStringLiteral("@@@@@.@@@@@@/@@@@-@@")));
        else if (processo.size() == 23)
            LinhaCredito(f, QStringLiteral("N° do Parcelamento: ")
                                + Formatacao::AplicaMascara(processo, QStringLiteral("@@@@@@@@@.@@@@@@@@@@@@-@@")));
        else if (!processo.isEmpty())
            LinhaCredito(f, QStringLiteral("N° do Processo: ") + processo);
    });
}

void ImprimeSuspensoes(FolhaDebito& f, qint64 idDebito)
{
    const Moeda total = LeTotaisDebito(f.debito).suspensao;
    const Titulo t = titulo(QStringLiteral("Suspensão-R$"), total);
    const BlocoCredito bloco{tabela(TipoCredito::Suspensao), idDebito, t, t, LimiteLinhas{12, 63},
                             !total.ehZero(), false, LimiteLinhas{11, 77}};
    blocoComLinhas(f, bloco, [&](const QSqlRecord& linha) {
        ObjetoImpressora& Printer = f.Printer();
        const QString processo = texto(linha, QStringLiteral("Nu_Processo"));
        LinhaCredito(f, QStringLiteral("Valor Suspenso do Débito: ")
                            + valor(linha, QStringLiteral("Va_Suspenso_Debito")).formata());
        LinhaCredito(f, QStringLiteral("Motivo da Suspensão: ")
                            + f.leituras.motivoSuspensao(texto(linha, QStringLiteral("In_Motivo_Suspensao"))));
        LinhaComDireita(f,
                        linha.value(QStringLiteral("In_Tipo_Suspensao")).toBool() ? QStringLiteral("Com Depósito: SIM")
                                                                                  : QStringLiteral("Com Depósito: NÃO"),
                        QStringLiteral("Número do Processo: ")
                            + (processo.size() == 20
                                   ? Formatacao::AplicaMascara(processo, QStringLiteral("@@@@@@@-@@.@@@@.@.@@.@@@@"))
                                   : processo));
        LinhaCredito(f, QStringLiteral("Vara: ") + texto(linha, QStringLiteral("Nu_Vara"))
                            + QStringLiteral("     Município: ") + texto(linha, QStringLiteral("No_Municipio"))
                            + QStringLiteral("     UF: ") + texto(linha, QStringLiteral("Co_UF")));
        LinhaComDireita(f,
                        QStringLiteral("Identificação do Depósito: ")
                            + Mascara(texto(linha, QStringLiteral("Co_Identificacao_Deposito")),
                                      QStringLiteral("@@@@.@@@.@@@@@@@@-@")),
                        QStringLiteral("PA: ") + Data(texto(linha, QStringLiteral("Da_Periodo_Apuracao"))));
        SaltaLinha(Printer, 0.15, ColunaTexto);
        Printer.Print(QStringLiteral("CPF/CNPJ: "), true);
        ImprimeNaColuna(Printer, 17,
                        CPFouCNPJ(texto(linha, QStringLiteral("Nu_CNPJ"))) + QStringLiteral("   Data de Vencimento: ")
                            + Data(texto(linha, QStringLiteral("Da_Vencimento"))),
                        true);
        ValorDireita(f.doc, QStringLiteral("CÓDIGO DA RECEITA: ") + texto(linha, QStringLiteral("Co_Receita")));
        valoresDarf(f, linha, QStringLiteral("Valor Total do DJE: "));
    });
}

void ImprimeQuotaPagamentos(FolhaDebito& f, const QSqlRecord& quota)
{
    const QString n = numeroQuota(quota);
    // Quota payments begin a fresh page through ContinuaDebito, and the title break test is
    // skipped. The repeated title carries no total.
    const BlocoCredito bloco{tabelaQuota(TipoCredito::Pagamento),
                             quota.value(QStringLiteral("Id_Quota")).toLongLong(),
                             titulo(n + QStringLiteral("Pagamento - R$"), valor(quota, QStringLiteral("Va_Pagamentos_DARF"))),
                             Titulo{n + QStringLiteral("Pagamento"), {}},
                             std::nullopt,
                             true,
                             true,
                             LimiteLinhas{10, 60}};
    blocoComLinhas(f, bloco, [&](const QSqlRecord& linha) {
        LinhaCredito(f, QStringLiteral("Relação de DARF vinculados à Quota."));
        LinhaComDireita(f,
                        QStringLiteral("PA: ") + Data(texto(linha, QStringLiteral("Da_Periodo_Apuracao")))
                            + QString(10, QLatin1Char(' ')) + QStringLiteral("CNPJ: ")
                            + CPFouCNPJ(texto(linha, QStringLiteral("Nu_CNPJ_DARF"))),
                        QStringLiteral("Código da Receita: ") + texto(linha, QStringLiteral("Co_Receita")));
        LinhaComDireita(f, QStringLiteral("Data de Vencimento: ") + Data(texto(linha, QStringLiteral("Da_Vencimento"))),
                        QStringLiteral("N° de Referência: ") + texto(linha, QStringLiteral("Nu_Referencia")));
        valoresDarf(f, linha, QStringLiteral("Valor Total do DARF: "));
        LinhaValor(f, QStringLiteral("Valor Pago da Quota: "), valor(linha, QStringLiteral("Va_Pago_Debito")));
    });
}

void ImprimeQuotaCompensacoesComDarf(FolhaDebito& f, const QSqlRecord& quota)
{
    // These quota titles use the shorter total label. The repeated title has its own wording but
    // the same total.
    const QString rotuloTotal = QStringLiteral("Total: ");
    const Moeda total = valor(quota, QStringLiteral("Va_Compensacao_Com_Darf"));
    const QString nu = texto(quota, QStringLiteral("Nu_Quota"));
    const BlocoCredito bloco{tabelaQuota(TipoCredito::CompensacaoComDarf),
                             quota.value(QStringLiteral("Id_Quota")).toLongLong(),
                             titulo(numeroQuota(quota) + QStringLiteral("Compensações da Quota - R$"), total, rotuloTotal),
                             titulo(nu + QStringLiteral("ªQuota-Compensação Pag. Indevido ou a Maior-R$"), total,
                                    rotuloTotal),
                             std::nullopt,
                             true,
                             false,
                             LimiteLinhas{12, 62}};
    blocoComLinhas(f, bloco, [&](const QSqlRecord& linha) { linhaCompensacaoComDarf(f, true, linha); });
}

void ImprimeQuotaOutrasCompensacoes(FolhaDebito& f, const QSqlRecord& quota)
{
    const Titulo t = titulo(numeroQuota(quota) + QStringLiteral("Outras Compensações-R$"),
                            valor(quota, QStringLiteral("Va_Compensacao_Sem_Darf")));
    // The same title serves both as the first title and as the repeated one after a page break.
    const BlocoCredito bloco{tabelaQuota(TipoCredito::CompensacaoSemDarf),
                             quota.value(QStringLiteral("Id_Quota")).toLongLong(),
                             t,
                             t,
                             std::nullopt,
                             true,
                             false,
                             LimiteLinhas{7, 60}};
    blocoComLinhas(f, bloco, [&](const QSqlRecord& linha) { linhaOutraCompensacao(f, true, linha); });
}
