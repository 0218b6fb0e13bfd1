/*
 * Prints the declaration's opening sections from doc.declaracao, and each public function returns
 * at once when printing was cancelled. ImprimeDadosIniciais and ImprimeRepresentante raise the
 * page number and draw the declaration header. ImprimeDadosCadastrais and ImprimeResponsavel draw
 * neither, so each one continues below the section printed before it on the same page.
 * ImprimeDadosCadastrais ends its page with NewPage, so the representative's page starts on a new
 * sheet. Field values are trimmed, and several codes are turned into names through table lookups.
 */
#include "SecoesDeclaracao.h"

#include "Formatacao.h"
#include "ObjetoImpressora.h"
#include "Primitivas.h"
#include "RetornaDados.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

constexpr double Margem = 7;
constexpr int MargemDireita = 5;
constexpr int LarguraTexto = 52;
const QString MascaraCNPJ = QStringLiteral("@@.@@@.@@@/@@@@-@@");
const QString MascaraCPF = QStringLiteral("@@@.@@@.@@@-@@");
const QString MascaraCEP = QStringLiteral("@@@@@-@@@");

QString campo(const DocumentoDeclaracao& doc, const char* nome)
{
    // Every field is read as text and trimmed, so a field filled with blanks compares equal to
    // empty.
    return doc.declaracao.value(QLatin1String(nome)).toString().trimmed();
}

// A blank field prints nothing rather than the mask's separators.
QString mascarado(const DocumentoDeclaracao& doc, const char* nome, const QString& mascara)
{
    const QString valor = campo(doc, nome);
    return valor.isEmpty() ? valor : Formatacao::AplicaMascara(valor, mascara);
}

// Any value the variant reads as true prints SIM; everything else prints NÃO.
QString simNao(const DocumentoDeclaracao& doc, const char* nome)
{
    return doc.declaracao.value(QLatin1String(nome)).toBool() ? QStringLiteral("SIM") : QStringLiteral("NÃO");
}

QString codigoTabela(const DocumentoDeclaracao& doc, const QString& tabela, const QString& chave,
                     const QString& codigo, const QString& coluna)
{
    // Looks up one column of a code table by key with a bound parameter; for example, key In_Tipo
    // becomes the condition In_Tipo = ?.
    return RetornaCampo(doc.banco, tabela, chave + QStringLiteral(" = ?"), {codigo}, coluna);
}

void fonte(ObjetoImpressora& Printer, double tamanho, bool negrito)
{
    Printer.FontSize = tamanho;
    Printer.FontBold = negrito;
}

// The text beside a label, from the column on, wrapped to at most largura
// characters and never past the right margin.
void imprimeAoLado(ObjetoImpressora& Printer, int coluna, const QString& texto, int largura)
{
    // cabem is how many blanks fit between the column and the right margin. With a scale width of
    // 200, column 37 and a blank 1.5 wide, floor(158 / 1.5) = 105, so a largura of 52 wins.
    const double cabem = std::floor((Printer.ScaleWidth() - MargemDireita - coluna) / Printer.TextWidth(QStringLiteral(" ")));
    ImprimeParagrafo(Printer, std::min<double>(largura, cabem), texto, coluna);
}

// A text beside its label, wrapped to what fits before the right margin;
// a word longer than that, as an e-mail address is, is cut at the margin.
void aoLadoDoRotulo(ObjetoImpressora& Printer, const QString& rotulo, const QString& texto)
{
    Printer.CurrentX = Margem;
    Printer.Print(rotulo, true);
    // The column is wherever the label ended, so continuation lines align under the text, not
    // under the label.
    const double coluna = Printer.CurrentX;
    const int cabem = int(std::floor((Printer.ScaleWidth() - MargemDireita - coluna) / Printer.TextWidth(QStringLiteral(" "))));
    // QuebraTexto gets exactly the width that fits, unlike imprimeAoLado, which also caps the
    // width by largura.
    const QStringList linhas = Formatacao::QuebraTexto(texto, cabem);
    // Empty text still ends the label's line with an empty print.
    if (linhas.isEmpty())
        Printer.Print(QString());
    for (const QString& linha : linhas) {
        Printer.CurrentX = coluna;
        Printer.Print(linha);
    }
}

// A detail line of the initial data: a quarter line below the one before.
void linha(ObjetoImpressora& Printer, const QString& texto, bool ficaNaLinha = false)
{
    SaltaLinha(Printer, 0.25, Margem);
    Printer.Print(texto, ficaNaLinha);
}

void titulo(ObjetoImpressora& Printer, const QString& texto)
{
    fonte(Printer, 10, true);
    SaltaLinha(Printer, 0.25, Margem);
    Printer.Print(texto);
    SaltaLinha(Printer, 0.25, 0);
    TracaRegua(Printer);
    // The items start clear of the rule, as the detail lines of page 1 do.
    SaltaLinha(Printer, 0.25, Margem);
}

// An item of the representative's page, followed by an empty line.
void item(ObjetoImpressora& Printer, const QString& texto)
{
    Printer.CurrentX = Margem;
    Printer.Print(texto);
    Printer.Print(QString());
}

// The same for a name or an e-mail, which may be 115 characters long.
void itemLongo(ObjetoImpressora& Printer, const QString& rotulo, const QString& texto)
{
    aoLadoDoRotulo(Printer, rotulo, texto);
    Printer.Print(QString());
}

// "(DDD)" and the separator before the number; nothing when the area code is blank.
QString comDDD(const QString& ddd, const QString& separador)
{
    // For example, ddd 11 with two blanks as the separator gives "(11)  " before the number.
    return ddd.isEmpty() ? QString() : QLatin1Char('(') + ddd + QLatin1Char(')') + separador;
}

QString data(const QString& aaaammdd)
{
    // Passes an eight-character date through InverteData and prints it with the @@/@@/@@@@ mask.
    return Formatacao::AplicaMascara(Formatacao::InverteData(aaaammdd, 1), QStringLiteral("@@/@@/@@@@"));
}

} // namespace

void ImprimeDadosIniciais(DocumentoDeclaracao& doc)
{
    ObjetoImpressora& Printer = doc.Printer;
    if (Printer.ImpressaoCancelada())
        return;
    ++doc.NumeroPagina;
    CabecalhoDeclaracao(doc);

    // In_mofg is year then month: 201405 gives mes 05 and ano 2014, and anoMofg 2014 then drives
    // the year rules below.
    const QString mofg = campo(doc, "In_mofg");
    const QString mes = mofg.mid(4, 2);
    const QString ano = mofg.left(4);
    const int anoMofg = ano.toInt();

    fonte(Printer, 10, true);
    Printer.CurrentX = Margem;
    Printer.Print(QStringLiteral("CNPJ: ") + mascarado(doc, "Nu_CNPJ", MascaraCNPJ), true);
    AjustaDireita(Printer, QStringLiteral("Mês/Ano: ") + Formatacao::MesAnoPorExtenso(doc.banco, mofg),
                  MargemDireita);
    SaltaLinha(Printer, 0.25, 0);
    TracaRegua(Printer);
    SaltaLinha(Printer, 0.25, Margem);
    Printer.Print(QStringLiteral("Dados Iniciais"));
    SaltaLinha(Printer, 0.25, 0);
    TracaRegua(Printer);
    fonte(Printer, 9, false);

    // The period runs from the initial day of the month to the final day and month, masked @@/@@,
    // both in the declaration's year.
    linha(Printer, QStringLiteral("Período: ") + campo(doc, "Da_Periodo_Inicial") + '/' + mes + '/' + ano
                       + QStringLiteral(" a ")
                       + mascarado(doc, "Da_Periodo_Final", QStringLiteral("@@/@@")) + '/'
                       + ano);

    if (doc.declaracao.value(QStringLiteral("In_Retificadora")).toBool()) {
        linha(Printer, QStringLiteral("Declaração Retificadora: SIM"));
        linha(Printer, QStringLiteral("Número do Recibo de entrega da TAVO a ser retificada: ")
                           + mascarado(doc, "Nu_Retificada", QStringLiteral("@@.@@.@@.@@.@@-@@")));
    } else {
        linha(Printer, QStringLiteral("Declaração Retificadora: NÃO"));
    }

    const QString situacao = campo(doc, "In_Situacao_Especial");
    if (situacao == QLatin1String("0")) {
        linha(Printer, QStringLiteral("Situação: Normal"));
    } else {
        const QString evento = campo(doc, "Da_Evento");
        // A date of eight zeros counts as no date; only a real date keeps the situation line open
        // for the right-aligned event date.
        const bool comData = !evento.isEmpty() && evento != QLatin1String("00000000");
        linha(Printer, QStringLiteral("Situação: ") + RetornaSituacao(doc.banco, situacao, 1), comData);
        if (comData)
            AjustaDireita(Printer, QStringLiteral("Data do Evento: ") + data(evento), MargemDireita);
    }

    const bool inativa = doc.declaracao.value(QStringLiteral("In_PJ_Inativa")).toBool();
    const bool simples = doc.declaracao.value(QStringLiteral("In_Optante_SN")).toBool();
    // Neither Simples nor inactive; the lines on profit taxation, SCP and the exchange-rate
    // criterion depend on this.
    const bool tributada = !simples && !inativa;
    const QString qualificacao = campo(doc, "In_Qualificacao");
    const QString forma = campo(doc, "In_Forma_Tributacao");

    if (anoMofg > 2015)
        linha(Printer, QStringLiteral("PJ inativa no mês da declaração: ") + simNao(doc, "In_PJ_Inativa"));
    // The Simples line shows for active companies outside 2014 and 2015, with December 2015
    // included: 201406 hides it, while 201512 and 201601 show it.
    const bool linhaSimples = !inativa && ((anoMofg != 2014 && anoMofg != 2015) || mofg == QLatin1String("201512"));
    if (linhaSimples)
        linha(Printer, QStringLiteral("PJ optante pelo Simples Nacional: ") + simNao(doc, "In_Optante_SN"));

    linha(Printer, QStringLiteral("Qualificação da Pessoa Jurídica:"), true);
    // The qualification name wraps beside its label from column 37, at most LarguraTexto
    // characters wide.
    imprimeAoLado(Printer, 37, RetornaQualificacao(doc.banco, qualificacao).trimmed(), LarguraTexto);

    if (tributada)
        linha(Printer, QStringLiteral("Forma de Tributação do Lucro: ") + RetornaFormaTributacao(doc.banco, forma));
    // This line depends on the form alone, so it can print for a company whose form line above was
    // left out.
    if (forma == QLatin1String("1"))
        linha(Printer,
              QStringLiteral("PJ levantou balanço/balancete de suspensão no mês: ") + simNao(doc, "In_Balanco_Suspensao"));
    const bool qualificacao0910 = qualificacao == QLatin1String("09") || qualificacao == QLatin1String("10");
    // Qualifications 09 and 10 drop the SCP question here and the CPRB question below.
    if (tributada && !qualificacao0910)
        linha(Printer, QStringLiteral("PJ com débitos de SCP a serem declarados: ") + simNao(doc, "In_PJ_SCP"));
    // The CPRB line follows the same year and inactivity rule as the Simples line.
    if (linhaSimples && !qualificacao0910)
        linha(Printer, QStringLiteral("PJ optante pela CPRB: ") + simNao(doc, "In_PJ_Optante_CPRB"));

    const QString situacaoMes = campo(doc, "In_Situacao_PJ_Mes_Decla");
    // Code 0 leaves the label with nothing beside it; any other code prints its name from
    // CB_SITUACAO_PJ_MES_DECLA at column 41.
    if (situacaoMes == QLatin1String("0")) {
        linha(Printer, QStringLiteral("Situação da PJ no mês da declaração: "));
    } else {
        linha(Printer, QStringLiteral("Situação da PJ no mês da declaração: "), true);
        imprimeAoLado(Printer, 41,
                      codigoTabela(doc, QStringLiteral("CB_SITUACAO_PJ_MES_DECLA"),
                                   QStringLiteral("In_Situacao_PJ_Mes_Decla"), situacaoMes,
                                   QStringLiteral("No_Situacao_PJ_Mes_Decla")),
                      LarguraTexto);
    }

    // An empty option is a declaration from before the options existed.
    const QString opcao = campo(doc, "In_Opcao_MP");
    if (!opcao.isEmpty() && opcao != QLatin1String("0")) {
        // Option 3 splits the label after "para o", so its second line is shorter and the name
        // starts at column 29 instead of 36.
        const bool ambas = opcao == QLatin1String("3");
        linha(Printer, ambas ? QStringLiteral("Opções referentes à Lei n° 12.973/2014 para o ")
                             : QStringLiteral("Opções referentes à Lei n° 12.973/2014"));
        linha(Printer, ambas ? QStringLiteral("ano-calendário de 2014:") : QStringLiteral("para o ano-calendário de 2014:"),
              true);
        imprimeAoLado(Printer, ambas ? 29 : 36,
                      codigoTabela(doc, QStringLiteral("CB_OPCAO_MP"), QStringLiteral("In_Opcao"), opcao,
                                   QStringLiteral("No_Opcao")),
                      LarguraTexto);
    }

    if (tributada) {
        linha(Printer, QStringLiteral("Critério de Reconhecimento das Variações Monetárias dos Direitos de Crédito e "
                                      "das Obrigações "));
        linha(Printer, QStringLiteral("do Contribuinte, em Função da Taxa de Câmbio:"), true);
        imprimeAoLado(Printer, 49,
                      codigoTabela(doc, QStringLiteral("CB_VARIACOES_MONETARIAS"), QStringLiteral("In_Variacoes"),
                                   campo(doc, "In_Variacoes_Monetarias"), QStringLiteral("No_Variacoes")),
                      LarguraTexto);
    }

    static const QStringList QualificacoesRegime = {"03", "07", "08", "11", "12"};
    static const QStringList FormasRegime = {"0", "1", "5"};
    // Only these qualifications, with forms 0, 1 or 5, print the regime line, and the label stays
    // open only when a regime value follows it.
    if (QualificacoesRegime.contains(qualificacao) && FormasRegime.contains(forma)) {
        const QString regime = campo(doc, "In_Regime_Apuracao_PisPasep_Cofins");
        linha(Printer, QStringLiteral("Regime de Apuração da Contribuição para o PIS/Pasep e/ou da Cofins:"),
              !regime.isEmpty());
        if (!regime.isEmpty())
            imprimeAoLado(Printer, 68,
                          codigoTabela(doc, QStringLiteral("CB_REGIME_APURACAO_PISPASEP_COFINS"),
                                       QStringLiteral("In_Tipo"), regime, QStringLiteral("No_Tipo")),
                          LarguraTexto);
    }
    // Two empty lines separate these data from the registry section that continues on the same
    // page.
    Printer.Print(QString());
    Printer.Print(QString());
}

void ImprimeDadosCadastrais(DocumentoDeclaracao& doc)
{
    ObjetoImpressora& Printer = doc.Printer;
    if (Printer.ImpressaoCancelada())
        return;
    fonte(Printer, 10, true);
    Printer.CurrentX = Margem;
    Printer.Print(QStringLiteral("Dados Cadastrais do Estabelecimento Matriz"));
    SaltaLinha(Printer, 0.25, 0);
    fonte(Printer, 9, false);

    // Each registry line starts 0.15 below the last one at the left margin, a tighter step than
    // the 0.25 of the initial data.
    const auto proxima = [&Printer] { SaltaLinha(Printer, 0.15, Margem); };
    proxima();
    const QString rotuloNome = QStringLiteral("Nome Empresarial: ");
    Printer.Print(rotuloNome, true);
    // The name starts at the first whole unit after its label and may wrap up to 115 characters,
    // as far as the right margin allows.
    imprimeAoLado(Printer, static_cast<int>(std::ceil(Printer.CurrentX)), campo(doc, "No_Nome_Empresarial"), 115);

    // The sheets store the number trimmed: a blank one is "sem número".
    const QString numero = campo(doc, "Nu_Numero");
    proxima();
    Printer.Print(QStringLiteral("Logradouro: ") + campo(doc, "No_Logradouro"), true);
    // A blank number prints S/N in capitals in place of the Número label.
    AjustaDireita(Printer,
                  numero.isEmpty() ? QStringLiteral("NÚMERO: S/N") : QStringLiteral("   Número: ") + numero,
                  MargemDireita);

    proxima();
    Printer.Print(QStringLiteral("Complemento: ") + campo(doc, "No_Complemento"), true);
    AjustaDireita(Printer, QStringLiteral("Bairro/Distrito: ") + campo(doc, "No_Bairro"), MargemDireita);

    proxima();
    Printer.Print(QStringLiteral("Município: ") + campo(doc, "No_Municipio"), true);
    AjustaDireita(Printer, QStringLiteral("  UF: ") + campo(doc, "Co_UF_Logradouro"), MargemDireita);

    proxima();
    // Masks apply only to filled fields, so a blank CEP prints nothing after its label.
    Printer.Print(QStringLiteral("CEP: ") + mascarado(doc, "Nu_CEP_UF_Logradouro", MascaraCEP)
                  + QStringLiteral("     Telefone: ") + comDDD(campo(doc, "Nu_DDD_Logradouro"), QStringLiteral("  "))
                  + campo(doc, "Nu_Telefone") + QStringLiteral("   Fax: ")
                  + comDDD(campo(doc, "Nu_DDD_Fax"), QStringLiteral(" ")) + campo(doc, "Nu_Fax"));

    const QString seis(6, QLatin1Char(' '));
    proxima();
    Printer.Print(QStringLiteral("Caixa Postal: ") + campo(doc, "Nu_Caixa_Postal") + seis + QStringLiteral("UF: ")
                  + campo(doc, "Co_UF_Caixa_Postal") + seis + QStringLiteral("CEP: ")
                  + mascarado(doc, "Nu_CEP_Caixa_Postal", MascaraCEP));

    proxima();
    aoLadoDoRotulo(Printer, QStringLiteral("Correio Eletrônico: "), campo(doc, "No_Email"));
    Printer.Print(QString());
    // The registry section ends its own page, so the representative's page starts on the next
    // sheet.
    Printer.NewPage();
}

void ImprimeRepresentante(DocumentoDeclaracao& doc)
{
    ObjetoImpressora& Printer = doc.Printer;
    if (Printer.ImpressaoCancelada())
        return;
    // A new page number and header start the representative's page, which ImprimeResponsavel then
    // continues.
    ++doc.NumeroPagina;
    CabecalhoDeclaracao(doc);
    titulo(Printer, QStringLiteral("Dados do Representante da Pessoa Jurídica"));
    fonte(Printer, 9, false);

    // The name and e-mail go through itemLongo, which wraps them beside the label up to the right
    // margin; the CPF and phone lines stay on one line each.
    itemLongo(Printer, QStringLiteral("Nome: "), campo(doc, "No_Representante"));
    item(Printer, QStringLiteral("CPF: ") + mascarado(doc, "Nu_CPF_Representante", MascaraCPF));
    item(Printer, QStringLiteral("Telefone: ") + comDDD(campo(doc, "Nu_DDD_Telefone_Representante"), QStringLiteral("  "))
                      + campo(doc, "Nu_Telefone_Representante") + QStringLiteral("         Ramal: ")
                      + campo(doc, "Nu_Ramal_Representante") + QStringLiteral("        FAX: ")
                      + comDDD(campo(doc, "Nu_DDD_Fax_Representante"), QStringLiteral(" "))
                      + campo(doc, "Nu_Fax_Representante"));
    itemLongo(Printer, QStringLiteral("Correio Eletrônico: "), campo(doc, "No_Email_Representante"));
    // One more empty line comes before the responsible person's title.
    Printer.Print(QString());
}

void ImprimeResponsavel(DocumentoDeclaracao& doc)
{
    ObjetoImpressora& Printer = doc.Printer;
    if (Printer.ImpressaoCancelada())
        return;
    // No header or page number here: the responsible person's data go on the representative's
    // page.
    titulo(Printer, QStringLiteral("Dados do Responsável pelo Preenchimento"));
    fonte(Printer, 9, false);

    itemLongo(Printer, QStringLiteral("Nome: "), campo(doc, "No_Responsavel"));
    item(Printer, QStringLiteral("CPF: ") + mascarado(doc, "Nu_CPF_Responsavel", MascaraCPF));
    // Six blanks separate the CRC number from its state.
    item(Printer, QStringLiteral("Inscrição no CRC: ") + campo(doc, "Nu_CRC_Responsavel") + QString(6, QLatin1Char(' '))
                      + QStringLiteral("UF: ") + campo(doc, "Co_UF_CRC_Responsavel"));
    item(Printer, QStringLiteral("Telefone: ") + comDDD(campo(doc, "Nu_DDD_Telefone_Responsavel"), QStringLiteral("  "))
                      + campo(doc, "Nu_Telefone_Responsavel") + QStringLiteral("         Ramal: ")
                      + campo(doc, "Nu_Ramal_Responsavel") + QStringLiteral("        Fax: ")
                      + comDDD(campo(doc, "Nu_DDD_Fax_Responsavel"), QStringLiteral(" "))
                      + campo(doc, "Nu_Fax_Responsavel"));
    itemLongo(Printer, QStringLiteral("Correio Eletrônico: "), campo(doc, "No_Email_Responsavel"));
}
