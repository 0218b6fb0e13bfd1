/*
 * Prints the late-delivery notification that follows a receipt, from the NC and VC data and the
 * declaration's values. ImprimeNotificacao runs ten section printers in order, each moving the
 * shared printer position down the page. Secao opens each numbered section with its bold title and
 * rule, and Linha, Nome and Valor lay out lines from the left margin. Section 1 shows the
 * federative entity when the NC line names one, and the declarant otherwise. Section 2 then shows
 * the declarant, or only blank labels.
 */
#include "ImprimeNotificacao.h"

#include "FolhaRecibo.h"
#include "Formatacao.h"
#include "Mensagens.h"
#include "Primitivas.h"
#include "RetornaDados.h"

#include <cmath>
#include <functional>

namespace {

// A fixed-pitch face, so runs of spaces, such as the gap between Mês and Ano, line up columns.
const QString Fonte = QStringLiteral("Courier New");
// Eight points let the whole notice fit one page, names 70 characters wide.
constexpr double TamanhoCorpo = 8;
constexpr int LarguraNome = 70;
constexpr int LarguraTexto = 110;
constexpr int MargemValor = 7;
// Fourteen digits, grouped as the CNPJ prints.
const QString MascaraCNPJ = QStringLiteral("@@.@@@.@@@/@@@@-@@");

QString DataNC(const QString& aaaammdd)
{
    // The NC dates are AAAAMMDD, and InverteData with 1 reorders them before the DD/MM/AAAA mask.
    return Formatacao::AplicaMascara(Formatacao::InverteData(aaaammdd, 1), QStringLiteral("@@/@@/@@@@"));
}

QString OrgaoMunicipio(const QString& orgao, const QString& municipio)
{
    // The organ code is masked in four groups, with the municipality's four digits after " / ".
    return Formatacao::AplicaMascara(orgao, QStringLiteral("@@.@@.@.@@")) + QStringLiteral(" / ")
           + Formatacao::AplicaMascara(municipio, QStringLiteral("@@@@"));
}

bool TemEnte(const NotificacaoRecibo& n)
{
    // A blank or all-zero entity CNPJ means no entity, and the declarant is then the contributor.
    return !n.cnpjEnte.trimmed().isEmpty() && n.cnpjEnte != QString(14, QLatin1Char('0'));
}

QString Modelo(const QString& modelo)
{
    if (modelo == QLatin1String("1"))
        return QStringLiteral("- MODELO I -    ");
    if (modelo == QLatin1String("2"))
        return QStringLiteral("- MODELO II -    ");
    // Any model other than "1" and "2" prints as model III.
    return QStringLiteral("- MODELO III -    ");
}

// The fine's line ending by NC position 20; docs/receipt.md.
QString FinalMulta(const QString& indicador)
{
    if (indicador == QLatin1String("1"))
        return QStringLiteral(" (sem redução):");
    if (indicador == QLatin1String("2"))
        return QStringLiteral(" (com redução):");
    // Any indicator other than "1" and "2" prints as the minimum fine.
    return QStringLiteral(" (multa mínima):");
}

// Only a fine reckoned from the percentage shows the percentage and its result.
bool MostraPercentual(const QString& indicador)
{
    return indicador == QLatin1String("1") || indicador == QLatin1String("2");
}

// A section title in bold with a rule under it, then the body's font.
void Secao(ObjetoImpressora& Printer, const QString& titulo)
{
    // Half a line of space at the margin separates sections. The eight-point size set here stays
    // for the body, and only bold is turned off after the rule.
    SaltaLinha(Printer, 0.5, MargemRecibo);
    FonteRecibo(Printer, Fonte, TamanhoCorpo, true);
    Printer.Print(titulo);
    ReguaRecibo(Printer);
    Printer.FontBold = false;
}

void Linha(ObjetoImpressora& Printer, const QString& texto)
{
    Printer.CurrentX = MargemRecibo;
    Printer.Print(texto);
}

// The label, then the name wrapped from the column the label ends at.
void Nome(ObjetoImpressora& Printer, const QString& rotulo, const QString& nome)
{
    Printer.CurrentX = MargemRecibo;
    Printer.Print(rotulo, true);
    // The column is rounded up because ImprimeParagrafo takes a whole column, so wrapped lines
    // never start inside the label.
    ImprimeParagrafo(Printer, LarguraNome, nome, int(std::ceil(Printer.CurrentX)));
}

// The text, then the value ending at the right margin on the same line.
void Valor(ObjetoImpressora& Printer, const QString& texto, const QString& valor)
{
    Printer.CurrentX = MargemRecibo;
    // With no value the line simply ends, so rows whose amount is hidden still print their text.
    if (valor.isEmpty()) {
        Printer.Print(texto);
        return;
    }
    Printer.Print(texto, true);
    // The value is placed against the right margin on the line the text left open.
    AjustaDireita(Printer, valor, MargemValor);
}

void Cabecalho(ObjetoImpressora& Printer, const NotificacaoRecibo& n)
{
    FonteRecibo(Printer, Fonte, 10, true);
    Printer.CurrentY = 2;
    CentralizaRecibo(Printer, QStringLiteral("NOTIFICAÇÃO DE LANÇAMENTO"));
    CentralizaRecibo(Printer, Modelo(n.modelo));
    CentralizaRecibo(Printer, QStringLiteral("Ministério Quelvar").toUpper());
    CentralizaRecibo(Printer, QStringLiteral("Secretaria da Zentaria do Brasil").toUpper());
    CentralizaRecibo(Printer,
                     QStringLiteral("MULTA POR ATRASO NA ENTREGA DA DECLARAÇÃO DE TERMOS APURADOS E VALORES ORDINÁRIOS"));
    CentralizaRecibo(Printer, QStringLiteral("T A V O  MENSAL - 3.6"));
}

void Contribuinte(ObjetoImpressora& Printer, const ValoresRecibo& v, const NotificacaoRecibo& n)
{
    Secao(Printer, QStringLiteral("1 - IDENTIFICAÇÃO DO CONTRIBUINTE"));
    const bool ente = TemEnte(n);
    Linha(Printer, QStringLiteral("CNPJ: ") + Formatacao::AplicaMascara(ente ? n.cnpjEnte : v.cnpj, MascaraCNPJ));
    Nome(Printer, QStringLiteral("Nome Empresarial/Ente Federativo: "), ente ? n.nomeEnte : v.nome);
    Linha(Printer, QStringLiteral("Órgão/Município: ")
                       + (ente ? OrgaoMunicipio(n.orgaoEnte, n.municipioEnte)
                               : OrgaoMunicipio(n.orgaoDeclarante, n.municipioDeclarante)));
}

void UnidadeGestora(ObjetoImpressora& Printer, const ValoresRecibo& v, const NotificacaoRecibo& n)
{
    Secao(Printer, QStringLiteral("2 - IDENTIFICAÇÃO DA UNIDADE GESTORA"));
    // Without an entity the declarant already fills section 1, so this section prints its labels
    // blank.
    if (!TemEnte(n)) {
        Linha(Printer, QStringLiteral("CNPJ: "));
        Linha(Printer, QStringLiteral("Nome da Unidade Gestora: "));
        Linha(Printer, QStringLiteral("Órgão/Município: "));
        return;
    }
    Linha(Printer, QStringLiteral("CNPJ: ") + Formatacao::AplicaMascara(v.cnpj, MascaraCNPJ));
    Nome(Printer, QStringLiteral("Nome da Unidade Gestora: "), v.nome);
    Linha(Printer, QStringLiteral("Órgão/Município: ") + OrgaoMunicipio(n.orgaoDeclarante, n.municipioDeclarante));
}

void DadosDeclaracao(ObjetoImpressora& Printer, const ValoresRecibo& v, const NotificacaoRecibo& n,
                     const QSqlDatabase& banco)
{
    Secao(Printer, QStringLiteral("3 - DADOS DA DECLARAÇÃO"));
    // mofg holds AAAAMM. Characters 5–6 are the month looked up in CB_PAMES, so "201606" asks for
    // "06", and the first four characters give the year.
    const QString mes = RetornaCampo(banco, QStringLiteral("CB_PAMES"), QStringLiteral("In_Mes = ?"),
                                     {v.mofg.mid(4, 2)}, QStringLiteral("No_NoMes"));
    Linha(Printer, QStringLiteral("Mês: ") + mes.left(3).toUpper() + QString(25, QLatin1Char(' '))
                       + QStringLiteral("Ano: ") + v.mofg.left(4));
    // Months late are zero-padded to two digits: 3 prints "03".
    Linha(Printer, QStringLiteral("N° de meses em atraso: ") + QStringLiteral("%1").arg(n.mesesAtraso, 2, 10, QLatin1Char('0')));
    Linha(Printer, QStringLiteral("Prazo Final Entrega: ") + DataNC(n.prazoFinal));
    Linha(Printer, QStringLiteral("Data Entrega: ") + v.recibo.recepcao.toString(QStringLiteral("dd/MM/yyyy")));
}

void Demonstrativo(ObjetoImpressora& Printer, const ValoresRecibo& v, const NotificacaoRecibo& n)
{
    Secao(Printer, QStringLiteral("4 - DEMONSTRATIVO DO CRÉDITO TRIBUTÁRIO"));
    Linha(Printer, QStringLiteral("Multa por atraso na entrega da declaração - Código 1345"));
    Linha(Printer, QStringLiteral("Apuração de Crédito Tributário"));
    Linha(Printer, QStringLiteral("Valores em Reais"));
    Linha(Printer, QStringLiteral("Base de Cálculo da Multa por Atraso na Entrega da Declaração"));
    Valor(Printer, QStringLiteral("  (montante dos impostos e contribuições informado na TAVO):"),
          v.totalDebitos.formata());
    const bool percentual = MostraPercentual(n.indicador);
    // Without a VC line the percentage is 0, so the computed fine is zero and stays blank.
    const int pct = v.recibo.multa ? v.recibo.multa->percentual : 0;
    Valor(Printer, QStringLiteral("Percentual Aplicável: 2% x Quantidade de meses/fração de atraso limitado a 20%:"),
          percentual ? QString::number(pct) + QStringLiteral("%") : QString());
    // The fine is worked in the unit decimosMilesimos gives, and integer division drops any
    // remainder: 12345678 units at 2% gives 246913.
    const Moeda calculada = Moeda::deDecimosMilesimos(v.totalDebitos.decimosMilesimos() * pct / 100);
    Valor(Printer, QStringLiteral("Valor da multa por atraso na entrega da declaração:"),
          percentual && !calculada.ehZero() ? calculada.formata() : QString());
    Valor(Printer, QStringLiteral("Valor da multa por atraso na entrega da declaração") + FinalMulta(n.indicador),
          n.valorMulta.formata());
}

void Paragrafos(ObjetoImpressora& Printer, const Mensageiro& mensagens, std::initializer_list<const char*> codigos)
{
    for (const char* codigo : codigos)
        ImprimeParagrafo(Printer, LarguraTexto, mensagens.ObtemMensagem(QLatin1String(codigo)), int(MargemRecibo));
}

void Fatos(ObjetoImpressora& Printer, const Mensageiro& mensagens)
{
    Secao(Printer, QStringLiteral("5 - DESCRIÇÃO DOS FATOS E FUNDAMENTAÇÃO LEGAL"));
    // Secao left bold off, so it is set only around the two subheadings.
    Printer.FontBold = true;
    Linha(Printer, QStringLiteral("Descrição dos Fatos"));
    Printer.FontBold = false;
    Paragrafos(Printer, mensagens, {"801261", "801262", "801263"});
    Printer.FontBold = true;
    Linha(Printer, QStringLiteral("Enquadramento Legal"));
    Printer.FontBold = false;
    Paragrafos(Printer, mensagens, {"801260"});
}

void Intimacao(ObjetoImpressora& Printer, const Mensageiro& mensagens)
{
    Secao(Printer, QStringLiteral("6 - INTIMAÇÃO"));
    Paragrafos(Printer, mensagens, {"801264", "801265"});
}

void Auditor(ObjetoImpressora& Printer, const NotificacaoRecibo& n)
{
    Secao(Printer, QStringLiteral("7 - AUDITOR-FISCAL DA ZENTARIA DO BRASIL"));
    Nome(Printer, QStringLiteral("Nome: "), n.nomeAuditor);
    Linha(Printer, QStringLiteral("Matrícula Pelmar: ") + n.matricula);
    Nome(Printer, QStringLiteral("Cargo: "), n.cargo);
    Nome(Printer, QStringLiteral("Local: "), n.local);
}

void Darf(ObjetoImpressora& Printer, const ValoresRecibo& v, const NotificacaoRecibo& n)
{
    Secao(Printer, QStringLiteral("8 - DADOS PARA PREENCHIMENTO DO DARF ATÉ A DATA DO VENCIMENTO"));
    Linha(Printer, QStringLiteral("Código da Receita Principal: 1345"));
    Linha(Printer, QStringLiteral("Período de Apuração: ") + DataNC(n.periodoDarf));
    Linha(Printer, QStringLiteral("CNPJ: ") + Formatacao::AplicaMascara(v.cnpj, MascaraCNPJ));
    Linha(Printer, QStringLiteral("Data de Vencimento: ") + DataNC(n.vencimentoDarf));
    Linha(Printer, QStringLiteral("Valor: ") + n.valorDarf.formata());
}

void Numeros(ObjetoImpressora& Printer, const ValoresRecibo& v)
{
    // Leaves three text heights of space before the two numbers; the later SaltaLinha returns to
    // the margin for the closing line.
    SaltaLinha(Printer, 3 * Printer.TextHeight(), 0);
    // Both numbers are indented by 42 character widths of the fixed-pitch font.
    const QString recuo(42, QLatin1Char(' '));
    Printer.Print(recuo + QStringLiteral("Nº do Recibo de Entrega da Declaração: ")
                  + Formatacao::AplicaMascara(NumeroReciboCompleto(v.recibo.numero), QStringLiteral("@@.@@.@@.@@.@@-@@")));
    Printer.Print(recuo + QStringLiteral("Nº da  Notificação  de  Lançamento: ")
                  + Formatacao::AplicaMascara(v.numeroControle, QStringLiteral("@@.@@.@@.@@.@@.@@-@@")));
    SaltaLinha(Printer, 0, MargemRecibo);
    Linha(Printer, QStringLiteral("A 2ª via desta notificação está disponível no Portal Dravik."));
}

} // namespace

void ImprimeNotificacao(ObjetoImpressora& Printer, const ValoresRecibo& v, const QSqlDatabase& banco,
                        const Mensageiro& mensagens)
{
    // No NC line means no late delivery, and nothing prints.
    if (!v.recibo.notificacao)
        return;
    const NotificacaoRecibo& n = *v.recibo.notificacao;
    // The sections are held as a list, so the cancel test runs once between sections instead of
    // inside each one.
    const std::function<void()> secoes[] = {
        [&] { Cabecalho(Printer, n); },
        [&] { Contribuinte(Printer, v, n); },
        [&] { UnidadeGestora(Printer, v, n); },
        [&] { DadosDeclaracao(Printer, v, n, banco); },
        [&] { Demonstrativo(Printer, v, n); },
        [&] { Fatos(Printer, mensagens); },
        [&] { Intimacao(Printer, mensagens); },
        [&] { Auditor(Printer, n); },
        [&] { Darf(Printer, v, n); },
        [&] { Numeros(Printer, v); },
    };
    for (const auto& secao : secoes) {
        // A cancel is seen before each section, and a section already started prints to its end.
        if (Printer.ImpressaoCancelada())
            return;
        secao();
    }
}
