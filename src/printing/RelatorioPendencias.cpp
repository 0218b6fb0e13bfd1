/*
 * Prints the pendency report of the open declaration on an ObjetoImpressora. ImprimePendencias
 * builds the header data once, prints the first header, loads the rows from the database and turns
 * each one into a Pendencia whose line count is known before anything prints. A row that would
 * pass UltimaLinha starts a new page with a fresh header, so Folha keeps the page number across
 * pages. contaLinhas follows the same wrapping rule as the paragraphs, so the counted lines and
 * the printed lines agree.
 */
#include "RelatorioPendencias.h"

#include "EstadoPrograma.h"
#include "Formatacao.h"
#include "ListaPendencias.h"
#include "Mensagens.h"
#include "ObjetoImpressora.h"
#include "Primitivas.h"
#include "RetornaDados.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace {

// The left margin of header lines, and the inset of rules on both sides of the page.
constexpr double Margem = 7;
constexpr double ColunaLinha = 9;
constexpr int ColunaParagrafo = 8;
constexpr int ColunaMensagem = 17;
constexpr int LarguraParagrafo = 80;
constexpr int LarguraMensagem = 70;
constexpr int LarguraNome = 52;
constexpr int ColunaNome = 28;
// Body rows start no higher than PrimeiraLinha and must end by UltimaLinha.
constexpr double PrimeiraLinha = 19;
constexpr double UltimaLinha = 54;
const QString CRLF = QStringLiteral("\r\n");
const QString MascaraCodigo = QStringLiteral("@@@@-@@");
const QString MascaraCNPJ = QStringLiteral("@@.@@@.@@@/@@@@-@@");

// The credit sheets: their rows name the sheet and the credit too.
// What every page header repeats, looked up once per printout.
struct DadosCabecalho {
    QString cnpj;
    QString nome;
    QString mesAno;
    QString situacao;
    QString tipo;
    QString contagem;
};

// One row ready to print, with the lines it takes.
struct Pendencia {
    QString pasta;
    QString lugar;
    bool lugarEmParagrafo = false;
    QString credito;
    QString severidade;
    QString mensagem;
    int linhas = 0;
};

// Counts wrapped lines by cutting the trimmed text at its last blank within largura, or at largura
// when the piece has no blank, until the rest fits. Empty text still counts as one line. Example:
// 150 characters with no blank at width 70 are cut at 70 and again at 70, leaving 10, so the count
// is 3.
int contaLinhas(QString texto, int largura)
{
    int linhas = 1;
    for (texto = texto.trimmed(); texto.size() > largura; texto = texto.trimmed()) {
        qsizetype corte = largura;
        // corte stops just after the last blank, so the blank goes with the cut piece and the next
        // trim drops any leading blanks.
        while (corte > 0 && texto.at(corte - 1) != QLatin1Char(' '))
            --corte;
        texto = texto.mid(corte > 0 ? corte : largura);
        ++linhas;
    }
    return linhas;
}

// Each CRLF-separated piece wraps on its own and counts at least one line, so "a\r\nb" takes 2.
int contaLinhasCRLF(const QString& texto, int largura)
{
    int linhas = 0;
    for (const QString& trecho : texto.split(CRLF))
        linhas += contaLinhas(trecho, largura);
    return linhas;
}

void fonte(ObjetoImpressora& Printer, double tamanho, bool negrito)
{
    Printer.FontSize = tamanho;
    Printer.FontBold = negrito;
}

// A rule across the page less the margins, a quarter line below the text
// above it and a quarter above the text below.
void regua(ObjetoImpressora& Printer, int largura)
{
    Printer.CurrentY += 0.25;
    Printer.DrawWidth = largura;
    Printer.Line(Margem, Printer.CurrentY, Printer.ScaleWidth() - Margem, Printer.CurrentY);
    Printer.CurrentY += 0.25;
}

// Starts the text at the left margin; with ficaNaLinha, the print position stays on that line for
// whatever is printed next.
void imprimeNaMargem(ObjetoImpressora& Printer, const QString& texto, bool ficaNaLinha = false)
{
    Printer.CurrentX = Margem;
    Printer.Print(texto, ficaNaLinha);
}

DadosCabecalho dadosCabecalho(const EstadoPrograma& estado)
{
    const RegistroDeclaracao& d = estado.DeclaracaoAtual;
    DadosCabecalho c;
    c.cnpj = Formatacao::AplicaMascara(d.CNPJ.trimmed(), MascaraCNPJ);
    c.nome = d.NomeEmpresarial.trimmed();
    c.mesAno = Formatacao::MesAnoPorExtenso(estado.BancoDados, d.Mofg, true);
    // Code 0 is the normal situation; any other code adds the situation's name and the event date,
    // passed through InverteData and the @@/@@/@@@@ mask.
    if (d.SituacaoEspecial.trimmed() == QLatin1String("0"))
        c.situacao = QStringLiteral("Normal");
    else
        c.situacao = RetornaSituacao(estado.BancoDados, d.SituacaoEspecial, 1) + QStringLiteral("   - Data do Evento: ")
                     + Formatacao::AplicaMascara(Formatacao::InverteData(d.DataEvento.trimmed(), 1),
                                                 QStringLiteral("@@/@@/@@@@"));
    c.tipo = RetornaTipoDeclaracao(d.Retificadora, 1);
    // The counts come from the program state, not from the rows loaded for this printout, and
    // blanks pad them toward the middle of the line.
    c.contagem = QString(25, QLatin1Char(' ')) + QStringLiteral("ERROS = ") + QString::number(estado.QtdErros)
                 + QString(15, QLatin1Char(' ')) + QStringLiteral("AVISOS = ") + QString::number(estado.QtdAvisos);
    return c;
}

// The pages of one printout, each under its header.
struct Folha {
    ObjetoImpressora& Printer;
    DadosCabecalho dados;
    int pagina = 0;

    // The next page's header. It ends at line 19, or below it when a long
    // company name pushed it further, so the body never overlaps it.
    void CabecalhoPendencias();
};

void Folha::CabecalhoPendencias()
{
    const DadosCabecalho& c = dados;
    // The number goes up before it prints, so the first header reads Página 1.
    ++pagina;
    SaltaLinha(Printer, 2, Margem);
    fonte(Printer, 11, true);
    Printer.Print(QStringLiteral("Ministério Quelvar").toUpper(), true);
    AjustaDireita(Printer, QStringLiteral("Secretaria da Zentaria do Brasil").toUpper(), Margem);
    regua(Printer, 3);
    const QString titulo = QStringLiteral("DECLARAÇÃO DE TERMOS APURADOS E VALORES ORDINÁRIOS - TAVO");
    // Centred from the measured text width, which depends on the bold size-11 font just set.
    Printer.CurrentX = (Printer.ScaleWidth() - Printer.TextWidth(titulo)) / 2;
    Printer.Print(titulo);
    regua(Printer, 3);

    fonte(Printer, 10, false);
    imprimeNaMargem(Printer, QStringLiteral("CNPJ: ") + c.cnpj);
    imprimeNaMargem(Printer, QStringLiteral("Nome Empresarial:"), true);
    // The label stays on its line and the name wraps from ColunaNome, so a long name adds lines
    // and pushes the rest of the header down.
    ImprimeParagrafo(Printer, LarguraNome, c.nome, ColunaNome);
    imprimeNaMargem(Printer, QStringLiteral("Mês/Ano:  ") + c.mesAno);
    imprimeNaMargem(Printer, QStringLiteral("Situação: ") + c.situacao);
    imprimeNaMargem(Printer, QStringLiteral("Tipo: ") + c.tipo);
    regua(Printer, 2);

    fonte(Printer, 11, true);
    const QString relacao = QStringLiteral("RELAÇÃO DE PENDÊNCIAS DA TAVO MENSAL - 3.6");
    // Centred less 3 units, which leaves room on the right for the page number printed on the same
    // line.
    Printer.CurrentX = (Printer.ScaleWidth() - Printer.TextWidth(relacao)) / 2 - 3;
    Printer.Print(relacao, true);
    AjustaDireita(Printer, QStringLiteral("Página ") + QString::number(pagina), Margem);
    regua(Printer, 2);

    fonte(Printer, 10, false);
    imprimeNaMargem(Printer, QStringLiteral("ERRO = "), true);
    Printer.FontBold = true;
    Printer.Print(QStringLiteral("IMPEDE "), true);
    Printer.FontBold = false;
    Printer.Print(QStringLiteral("a gravação da declaração."));
    imprimeNaMargem(Printer, QStringLiteral("AVISO = "), true);
    Printer.FontBold = true;
    Printer.Print(QStringLiteral("NÃO IMPEDE "), true);
    Printer.FontBold = false;
    Printer.Print(QStringLiteral("a gravação da declaração. Além disso, Não contempla todas as "));
    imprimeNaMargem(Printer,
                    QStringLiteral("        possibilidades de verificação e pode, inclusive, não se aplicar à situação "));
    imprimeNaMargem(Printer, QStringLiteral("        da pessoa jurídica declarante."));
    Printer.FontBold = true;
    imprimeNaMargem(Printer, c.contagem);
    Printer.FontBold = false;
    regua(Printer, 2);
    Printer.CurrentY = std::max(Printer.CurrentY, PrimeiraLinha);
}

QString receitaImpressa(const QString& receita)
{
    // Only a six-character code gets the @@@@-@@ mask; codes of any other length, empty included,
    // print as stored.
    return receita.size() == 6 ? Formatacao::AplicaMascara(receita, MascaraCodigo) : receita;
}

// The place by the row's format code; empty when the code shows none.
void lugar(const LinhaPendencia& l, Pendencia& p)
{
    const QString g = l.codigoGrupo;
    const QString r = receitaImpressa(l.receita);
    QStringList partes;
    // Formats 02, 03 and 04 add the group, then the code, then the period. Any format other than
    // these and 09 leaves partes empty, so the place is blank.
    if (l.formato == QLatin1String("02")) {
        partes = {g};
    } else if (l.formato == QLatin1String("03")) {
        partes = {g, r};
    } else if (l.formato == QLatin1String("04")) {
        partes = {g, r, l.periodo};
    } else if (l.formato == QLatin1String("09")) {
        QString identificacao;
        if (l.grupo == QLatin1String("10")) {
            // A six-character value takes the short mask and stays on one line. A longer value
            // takes the CNPJ mask and is printed, and counted, as a wrapped paragraph.
            if (l.cnpj.size() == 6) {
                identificacao = QStringLiteral("Incorporadora: ") + Formatacao::AplicaMascara(l.cnpj, MascaraCodigo);
            } else if (!l.cnpj.isEmpty()) {
                identificacao = QStringLiteral("Incorporadora: ") + Formatacao::AplicaMascara(l.cnpj, MascaraCNPJ);
                p.lugarEmParagrafo = true;
            }
        } else if (l.grupo == QLatin1String("13")) {
            if (!l.cei.isEmpty())
                identificacao = QStringLiteral("CEI: ") + Formatacao::AplicaMascara(l.cei, QStringLiteral("@@.@@@.@@@@@/@@"));
        } else {
            // Nu_CNPJ_Estabelecimento holds the place's CNPJ when it has 6 characters.
            const QString estabelecimento = l.cnpj.size() == 6 ? l.cnpj : QString();
            identificacao = QStringLiteral("Estabelecimento: ") + Formatacao::AplicaMascara(estabelecimento, MascaraCodigo);
        }
        partes = {g, r};
        if (!identificacao.isEmpty())
            partes << identificacao;
        partes << l.periodo;
    }
    // Parts are joined with two blanks; a blank identification is left out, so it adds no extra
    // separator.
    p.lugar = partes.join(QStringLiteral("  "));
}

// Builds the printable row and counts its lines in the order imprime prints them. That is one line
// for the sheet name, then the message lines (the severity shares the message's first line), then
// the place and the credit.
Pendencia monta(const LinhaPendencia& l, Mensageiro& mensagens)
{
    Pendencia p;
    const bool fichaCredito = FichaDeCredito(l.ficha);
    p.pasta = l.nomePasta;
    // Only credit sheets append the sheet name and carry the credit text.
    if (fichaCredito && !l.nomeFicha.isEmpty())
        p.pasta += QStringLiteral("- ") + l.nomeFicha;
    lugar(l, p);
    if (fichaCredito)
        p.credito = l.credito;
    const QString definicao = DefinicaoPendencia(l.severidade);
    // Keeps the first letter and lowercases the rest, so a definition ERRO prints as Erro.
    p.severidade = definicao.left(1) + definicao.mid(1).toLower();
    p.mensagem = l.texto.isEmpty() ? l.texto
                                   : Formatacao::TraduzCaracteres(mensagens, l.texto, CRLF, QStringLiteral("  "), 0, 0);

    p.linhas = 1 + ContaLinhasMensagem(p.mensagem);
    if (!p.lugar.isEmpty())
        p.linhas += p.lugarEmParagrafo ? contaLinhas(p.lugar, LarguraParagrafo) : 1;
    if (!p.credito.isEmpty())
        p.linhas += contaLinhasCRLF(p.credito, LarguraParagrafo);
    return p;
}

void imprime(ObjetoImpressora& Printer, const Pendencia& p)
{
    SaltaLinha(Printer, 1, Margem);
    Printer.FontBold = true;
    Printer.CurrentX = ColunaLinha;
    Printer.Print(p.pasta);
    if (p.lugarEmParagrafo) {
        ImprimeParagrafo(Printer, LarguraParagrafo, p.lugar, ColunaParagrafo);
    } else if (!p.lugar.isEmpty()) {
        Printer.CurrentX = ColunaLinha;
        Printer.Print(p.lugar);
    }
    if (!p.credito.isEmpty())
        ImprimeParagrafoCRLF(Printer, LarguraParagrafo, p.credito, ColunaParagrafo);
    Printer.CurrentX = ColunaLinha;
    // The severity label stays on its line, and the message wraps beside it from ColunaMensagem at
    // LarguraMensagem, the width ContaLinhasMensagem counts with.
    Printer.Print(p.severidade + QStringLiteral(" - "), true);
    Printer.FontBold = false;
    ImprimeParagrafo(Printer, LarguraMensagem, p.mensagem, ColunaMensagem);
}

} // namespace

int ContaLinhasMensagem(const QString& texto)
{
    return contaLinhas(texto, LarguraMensagem);
}

void ImprimePendencias(ObjetoImpressora& Printer, const EstadoPrograma& estado, Mensageiro& mensagens)
{
    Folha folha{Printer, dadosCabecalho(estado)};
    // The font is set before the first header, so the header and the rows are both measured in
    // Courier New.
    Printer.FontName = QStringLiteral("Courier New");
    folha.CabecalhoPendencias();

    ModeloPendencias linhas;
    if (const QSqlError erro = linhas.carrega(estado.BancoDados); erro.isValid()) {
        // A load error goes to the printer's failure path, and nothing more prints.
        Printer.Falha({0, erro.text()});
        return;
    }
    if (linhas.rowCount() == 0) {
        // EndDoc comes before the message, so the header page is sent first.
        Printer.EndDoc();
        mensagens.MensagemLiteral(QStringLiteral("Não existe Pendência."), Estilo::Ok);
        return;
    }
    for (int i = 0; i < linhas.rowCount(); ++i) {
        // Cancellation is checked before each row, so a row that has already begun printing
        // finishes.
        if (Printer.ImpressaoCancelada())
            return;
        const Pendencia p = monta(linhas.linha(i), mensagens);
        // Resets the size and bold left by the previous row, so TextHeight in the check below is
        // the body font's height.
        fonte(Printer, 10, false);
        // The row's step and every line it prints: it moves whole to the next page.
        if (Printer.CurrentY + 1 + p.linhas * Printer.TextHeight() > UltimaLinha) {
            Printer.NewPage();
            folha.CabecalhoPendencias();
        }
        imprime(Printer, p);
    }
    Printer.EndDoc();
}
