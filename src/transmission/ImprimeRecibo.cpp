/*
 * Draws the delivery receipt as six blocks in a fixed order: title, declaration data, legal text,
 * representative, reception and totals. Each block sets its own font and, except the totals, ends
 * with a rule line. ImprimeRecibo checks the printer's cancellation before each block.
 * RelatorioRecibo wraps it in a report that adds the notification on a new page when the receipt
 * carries one. The report ends the document only if printing was not cancelled. The values come
 * from ValoresRecibo, with month names, situations and group names looked up in the database and
 * the legal texts taken from the Mensageiro by code.
 */
#include "ImprimeRecibo.h"

#include "FolhaRecibo.h"
#include "Formatacao.h"
#include "ImprimeNotificacao.h"
#include "Mensagens.h"
#include "Primitivas.h"
#include "RetornaDados.h"

#include <cmath>

namespace {

// Moldura is the fixed-width font of the title block; Texto is the font of every other block.
const QString Moldura = QStringLiteral("Courier New");
const QString Texto = QStringLiteral("Times New Roman");
constexpr double TamanhoTexto = 9;
// Printer column of the second label on a line; the label before it is printed with the trailing
// true so the line is kept.
constexpr double SegundaColuna = 55;
// Paragraph width handed to ImprimeParagrafo; the company name gets 18 less, the length of "Nome
// Empresarial: ", so label and name together fit the same width.
constexpr int LarguraParagrafo = 85;
constexpr double ColunaContato = 40;
constexpr double ColunaRamal = 75;
// Right ends of the totals' three amount columns; the last one is the margin.
constexpr double FimDebitos = 58;
// Right end of the "Saldo a Pagar" column; both headers and amounts are right-aligned against
// these ends.
constexpr double FimSaldo = 76;
constexpr int MargemQuotas = 7;

// Reads the month's name from table CB_PAMES, matching In_Mes against the two-place month passed
// in.
QString NomeMes(const QSqlDatabase& banco, const QString& mes)
{
    return RetornaCampo(banco, QStringLiteral("CB_PAMES"), QStringLiteral("In_Mes = ?"), {mes},
                        QStringLiteral("No_NoMes"));
}

// "1º de junho de 2016", "30 de junho de 2016".
QString DiaPorExtenso(const QSqlDatabase& banco, const QString& dia, const QString& mes, const QString& ano)
{
    // toInt drops the leading zero, so "01" becomes 1 and takes the ordinal sign, while "30" stays
    // "30".
    const int d = dia.toInt();
    return QString::number(d) + (d == 1 ? QStringLiteral("º") : QString()) + QStringLiteral(" de ")
           + NomeMes(banco, mes).toLower() + QStringLiteral(" de ") + ano;
}

void Titulo(ObjetoImpressora& Printer)
{
    FonteRecibo(Printer, Moldura, 11, true);
    // Resets the vertical position so the receipt starts at the top of the page whatever was
    // printed before.
    Printer.CurrentY = 2;
    CentralizaRecibo(Printer, QStringLiteral("Ministério Quelvar"));
    CentralizaRecibo(Printer, QStringLiteral("Secretaria da Zentaria do Brasil"));
    ReguaRecibo(Printer);
    CentralizaRecibo(Printer,
                     QStringLiteral("RECIBO DE ENTREGA DA DECLARAÇÃO DE TERMOS APURADOS E VALORES ORDINÁRIOS"));
    CentralizaRecibo(Printer, QStringLiteral("T A V O  MENSAL - 3.6"));
    ReguaRecibo(Printer);
}

// CNPJ and month share one line, then the name, the amendment flag, the amended receipt's number
// when there is one, and situation with event date on one line.
void Declaracao(ObjetoImpressora& Printer, const ValoresRecibo& v, const QSqlDatabase& banco)
{
    FonteRecibo(Printer, Texto, TamanhoTexto);
    RotuloRecibo(Printer, MargemRecibo, QStringLiteral("CNPJ: "),
                 Formatacao::AplicaMascara(v.cnpj, QStringLiteral("@@.@@@.@@@/@@@@-@@")), true);
    RotuloRecibo(Printer, SegundaColuna, QStringLiteral("Mês/Ano: "),
                 Formatacao::MesAnoPorExtenso(banco, v.mofg, true));
    Printer.CurrentX = MargemRecibo;
    Printer.Print(QStringLiteral("Nome Empresarial: "), true);
    // The current X after the label, rounded up, is the paragraph's indent, so wrapped lines of a
    // long name stay under the name and not under the label.
    ImprimeParagrafo(Printer, LarguraParagrafo - 18, v.nome, int(std::ceil(Printer.CurrentX)));
    RotuloRecibo(Printer, MargemRecibo, QStringLiteral("Declaração Retificadora: "),
                 v.retificadora ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
    if (v.retificadora) {
        // A retified number of twelve zeros is shown blank instead of masked.
        const QString numero = v.numeroRetificada == QLatin1String("000000000000")
            ? QString()
            : Formatacao::AplicaMascara(v.numeroRetificada, QStringLiteral("@@.@@.@@.@@.@@-@@"));
        RotuloRecibo(Printer, MargemRecibo, QStringLiteral("Número do Recibo da Declaração Retificada: "), numero);
    }
    RotuloRecibo(Printer, MargemRecibo, QStringLiteral("Situação Especial: "),
                 RetornaSituacao(banco, v.situacao, 1), true);
    RotuloRecibo(Printer, SegundaColuna, QStringLiteral("Data do Evento: "), DataRecibo(v.dataEvento));
    ReguaRecibo(Printer);
}

void TextoRecibo(ObjetoImpressora& Printer, const ValoresRecibo& v, const QSqlDatabase& banco,
                 const Mensageiro& mensagens)
{
    FonteRecibo(Printer, Texto, TamanhoTexto);
    // v.mofg is year then month, "YYYYMM", and v.diaMesFinal is day then month, "DDMM", both read
    // with the year of v.mofg. For "201606" with first day "01" and final "3006", the message
    // 801254 is filled with "1º de junho de 2016" and "30 de junho de 2016".
    if (v.inativa) {
        const QString mes = v.mofg.mid(4, 2);
        const QString ano = v.mofg.left(4);
        const QString inicio = DiaPorExtenso(banco, v.diaInicial, mes, ano);
        const QString fim = DiaPorExtenso(banco, v.diaMesFinal.left(2), v.diaMesFinal.mid(2, 2), ano);
        ImprimeParagrafo(Printer, LarguraParagrafo,
                         MontaTextoMensagem(mensagens.ObtemMensagem(QStringLiteral("801254")), {inicio, fim}),
                         int(MargemRecibo));
    } else {
        // An active company gets three fixed messages, each followed by half a line of space.
        for (const char* codigo : {"801250", "801251", "801253"}) {
            ImprimeParagrafo(Printer, LarguraParagrafo, mensagens.ObtemMensagem(QLatin1String(codigo)),
                             int(MargemRecibo));
            SaltaLinha(Printer, 0.5, MargemRecibo);
        }
    }
    // The late-delivery notice is printed in bold, as two paragraphs, so the legal reference
    // starts on its own line; bold is turned off again before the rule.
    if (v.temNotificacao()) {
        Printer.FontBold = true;
        ImprimeParagrafo(Printer, LarguraParagrafo,
                         QStringLiteral("Esta declaração foi entregue fora de prazo. Foi  emitida a Notificação  de  "
                                        "Lançamento  número  ")
                             + Formatacao::AplicaMascara(v.numeroControle, QStringLiteral("@@.@@.@@.@@.@@.@@-@@"))
                             + QStringLiteral("  conforme"),
                         int(MargemRecibo));
        ImprimeParagrafo(Printer, LarguraParagrafo,
                         QStringLiteral("previsto no  art. 23  do  Decreto  nº  70.235, de  6 de  março de 1972."),
                         int(MargemRecibo));
        Printer.FontBold = false;
    }
    ReguaRecibo(Printer);
}

// Blank when the declaration has no such number.
QString Telefone(const QString& ddd, const QString& numero)
{
    // Blank only when both parts are empty; with "61" and "12345678" the result is "(61)
    // 12345678".
    if (ddd.isEmpty() && numero.isEmpty())
        return {};
    return QStringLiteral("(") + ddd + QStringLiteral(") ") + numero;
}

// The heading is bold and the fields are not. The CPF mask is applied only when there is a CPF,
// and the e-mail address is lowercased.
void Representante(ObjetoImpressora& Printer, const RepresentanteRecibo& r)
{
    FonteRecibo(Printer, Texto, TamanhoTexto, true);
    RotuloRecibo(Printer, MargemRecibo, QStringLiteral("DADOS DO REPRESENTANTE DA PESSOA JURÍDICA"), {});
    Printer.FontBold = false;
    RotuloRecibo(Printer, MargemRecibo, QStringLiteral("Nome: "), r.nome);
    RotuloRecibo(Printer, MargemRecibo, QStringLiteral("CPF: "),
                 r.cpf.isEmpty() ? QString() : Formatacao::AplicaMascara(r.cpf, QStringLiteral("@@@.@@@.@@@-@@")), true);
    RotuloRecibo(Printer, ColunaContato, QStringLiteral("Telefone: "), Telefone(r.ddd, r.telefone), true);
    RotuloRecibo(Printer, ColunaRamal, QStringLiteral("Ramal: "), r.ramal);
    RotuloRecibo(Printer, MargemRecibo, QStringLiteral("FAX: "), Telefone(r.dddFax, r.fax), true);
    RotuloRecibo(Printer, ColunaContato, QStringLiteral("Correio Eletrônico: "), r.email.toLower());
    ReguaRecibo(Printer);
}

void Recepcao(ObjetoImpressora& Printer, const ValoresRecibo& v)
{
    const DadosRecibo& r = v.recibo;
    FonteRecibo(Printer, Texto, TamanhoTexto);
    // Every receipt that reaches the printout passed VA5: it was received through the Internet.
    RotuloRecibo(Printer, MargemRecibo,
                 QStringLiteral(" Declaração recebida via Internet") + QStringLiteral(" pelo Agente Receptor KELDAR"),
                 {});
    // The reception timestamp is split into date "dd/MM/yyyy" and 24-hour time.
    RotuloRecibo(Printer, MargemRecibo, QStringLiteral("em "),
                 r.recepcao.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" às ")
                     + r.recepcao.toString(QStringLiteral("HH:mm:ss")));
    // The signature lines appear only when the receipt names a certificate's CNPJ.
    if (!r.cnpjCertificado.isEmpty()) {
        RotuloRecibo(Printer, MargemRecibo, QStringLiteral("Essa declaração foi assinada com o certificado"), {});
        RotuloRecibo(Printer, MargemRecibo, QStringLiteral("digital do NI "),
                     Formatacao::AplicaMascara(r.cnpjCertificado, QStringLiteral("@@.@@@.@@@/@@@@-@@")));
    }
    SaltaLinha(Printer, 0.5, MargemRecibo);
    Printer.FontBold = true;
    RotuloRecibo(Printer, MargemRecibo, QStringLiteral("Atenção! Para retificar esta declaração será"), {});
    // The full receipt number, masked, is printed in bold. The version is placed on the same line
    // at the extension column.
    RotuloRecibo(Printer, MargemRecibo, QStringLiteral("         exigido este número de recibo: "),
                 Formatacao::AplicaMascara(NumeroReciboCompleto(r.numero), QStringLiteral("@@.@@.@@.@@.@@-@@")), true);
    Printer.FontBold = false;
    RotuloRecibo(Printer, ColunaRamal, QStringLiteral("Versão: "),
                 Formatacao::AplicaMascara(r.versao, QStringLiteral("@@.@@.@@.@@.@@")));
    // The receipt's own message is printed only when it has more than blank space.
    if (!r.mensagem.trimmed().isEmpty()) {
        SaltaLinha(Printer, 0.5, MargemRecibo);
        ImprimeParagrafo(Printer, LarguraParagrafo, r.mensagem, int(MargemRecibo));
    }
    ReguaRecibo(Printer);
}

void ValorAte(ObjetoImpressora& Printer, const Moeda& valor, double fim)
{
    const QString texto = valor.formata();
    // Right-aligns by starting the text its own width before the column end; the line is kept for
    // the next column.
    Printer.CurrentX = fim - Printer.TextWidth(texto);
    Printer.Print(texto, true);
}

// A totals row: the name is indented two units past the margin and the two amounts are
// right-aligned. The quota amount goes to AjustaDireita when given; without it SaltaLinha with
// zero spacing moves on, as for the previous quarter's rows.
void LinhaTotal(ObjetoImpressora& Printer, const QString& nome, const Moeda& debito, const Moeda& saldo,
                const std::optional<Moeda>& quotas)
{
    Printer.CurrentX = MargemRecibo + 2;
    Printer.Print(nome, true);
    ValorAte(Printer, debito, FimDebitos);
    ValorAte(Printer, saldo, FimSaldo);
    if (quotas)
        AjustaDireita(Printer, quotas->formata(), MargemQuotas);
    else
        SaltaLinha(Printer, 0, 0);
}

void Totais(ObjetoImpressora& Printer, const ValoresRecibo& v, const QSqlDatabase& banco)
{
    FonteRecibo(Printer, Texto, TamanhoTexto, true);
    RotuloRecibo(Printer, MargemRecibo, QStringLiteral("TOTALIZAÇÃO DOS TRIBUTOS E CONTRIBUIÇÕES APURADOS NO MÊS - R$"), {});
    const QString debitos = QStringLiteral("Débitos Apurados");
    const QString saldo = QStringLiteral("Saldo a Pagar");
    // The column headers are right-aligned against the same ends as the amounts below them.
    Printer.CurrentX = FimDebitos - Printer.TextWidth(debitos);
    Printer.Print(debitos, true);
    Printer.CurrentX = FimSaldo - Printer.TextWidth(saldo);
    Printer.Print(saldo, true);
    AjustaDireita(Printer, QStringLiteral("em Quotas"), MargemQuotas);
    Printer.FontBold = false;
    for (int g = 0; g < int(v.totais.grupos.size()); ++g) {
        const TotalGrupoRecibo& t = v.totais.grupos[g];
        // A group whose three amounts are all zero prints no row.
        if (t.debito.ehZero() && t.saldo.ehZero() && t.saldoQuotas.ehZero())
            continue;
        // The group code is the 1-based position, two places: index 0 gives "01" and index 11
        // gives "12", for RetornaGrupo's lookup.
        const QString grupo = QStringLiteral("%1").arg(g + 1, 2, 10, QLatin1Char('0'));
        LinhaTotal(Printer, RetornaGrupo(banco, 1, grupo, {}, {}), t.debito, t.saldo, t.saldoQuotas);
    }
    const TotalTrimAnteriorRecibo& irpj = v.totais.grupo01;
    const TotalTrimAnteriorRecibo& csll = v.totais.grupo05;
    // The previous-quarter section is printed only if one of its four amounts is not zero; these
    // rows have no quota column.
    if (irpj.debito.ehZero() && irpj.saldo.ehZero() && csll.debito.ehZero() && csll.saldo.ehZero())
        return;
    SaltaLinha(Printer, 0.5, MargemRecibo);
    Printer.FontBold = true;
    RotuloRecibo(Printer, MargemRecibo,
                 QStringLiteral("TOTALIZAÇÃO DOS TRIBUTOS E CONTRIBUIÇÕES APURADOS NO TRIMESTRE ANTERIOR - R$"), {});
    Printer.FontBold = false;
    LinhaTotal(Printer, QStringLiteral("IRPJ"), irpj.debito, irpj.saldo, std::nullopt);
    LinhaTotal(Printer, QStringLiteral("CSLL"), csll.debito, csll.saldo, std::nullopt);
}

} // namespace

void ImprimeRecibo(ObjetoImpressora& Printer, const ValoresRecibo& v, const QSqlDatabase& banco,
                   const Mensageiro& mensagens)
{
    // Each block is wrapped so the cancellation check can run between them; a block already
    // running when printing is cancelled still finishes.
    const std::function<void()> blocos[] = {
        [&] { Titulo(Printer); },
        [&] { Declaracao(Printer, v, banco); },
        [&] { TextoRecibo(Printer, v, banco, mensagens); },
        [&] { Representante(Printer, v.representante); },
        [&] { Recepcao(Printer, v); },
        [&] { Totais(Printer, v, banco); },
    };
    for (const auto& bloco : blocos) {
        if (Printer.ImpressaoCancelada())
            return;
        bloco();
    }
}

Relatorio RelatorioRecibo(const ValoresRecibo& v, const QSqlDatabase& banco, const Mensageiro& mensagens)
{
    // v and banco are copied into the report, but mensagens is held by reference, so the
    // Mensageiro must outlive the returned report.
    return [v, banco, &mensagens](ObjetoImpressora& Printer) {
        ImprimeRecibo(Printer, v, banco, mensagens);
        // The notification is printed on a page of its own and only when the receipt has one and
        // printing was not cancelled.
        if (v.temNotificacao() && !Printer.ImpressaoCancelada()) {
            Printer.NewPage();
            ImprimeNotificacao(Printer, v, banco, mensagens);
        }
        // EndDoc is called only for a document that was not cancelled.
        if (!Printer.ImpressaoCancelada())
            Printer.EndDoc();
    };
}
