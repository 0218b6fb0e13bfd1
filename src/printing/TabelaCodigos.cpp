/*
 * Prints the revenue-code table from one query joining each code to its tax group, ordered by
 * group and then by code. ImprimeTabelaCodigos reads the rows forward once. When the group's short
 * code changes, or the page has taken more than LinhasPorPagina lines, cabecalho closes the
 * previous page with the full legend and opens a new one with its header, page number and group
 * title. textoCodigo formats each code and imprimeCodigo prints it, returning how many lines it
 * used so the page count stays exact. Folha carries the printer, the date text and the page number
 * between headers, and Ampulheta keeps the wait cursor up until a message box or the end.
 */
#include "TabelaCodigos.h"

#include "Formatacao.h"
#include "Mensagens.h"
#include "Motor.h"
#include "Primitivas.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <utility>

namespace {

// cabecalho prints this legend at the foot of every page it closes, so it appears on every page
// but the last.
const QStringList LegendaCompleta = {
    QStringLiteral("       Periodicidade: D-Diário  S-Semanal  X-Decendial  Q-Quinzenal  M-Mensal  B-Bimestral"),
    QStringLiteral("                      T-Trimestral  U-Quadrimestral  E-Semestral  A-Anual")};
// Only the last page gets this legend, printed after the final code.
const QStringList LegendaCurta = {
    QStringLiteral("          Periodicidade: D-Diário  S-Semanal  X-Decendial  Q-Quinzenal  M-Mensal"),
    QStringLiteral("                         T-Trimestral  A-Anual")};

// A new page starts once the count exceeds 39. So 40 one-line codes fit on a page, and a code that
// wraps while printed 40th can push the page past that.
constexpr int LinhasPorPagina = 39;
// The wrap width of a code's first line, and the title length above which the group title is split
// in two.
constexpr int LarguraLinha = 85;
constexpr int LarguraCabecalhoGrupo = 100;
// Titles are first clipped to 100 characters. One longer than 85 is printed as two centred lines
// cut at character 77, for example 90 characters as 77 and 13.
constexpr int CorteCabecalhoGrupo = 77;
// The first line of a code starts after 7 spaces and its continuation lines after 28, so wrapped
// text sits under the name rather than the code.
const QString RecuoLinha(7, QLatin1Char(' '));
const QString RecuoContinuacao(28, QLatin1Char(' '));
// Continuation lines end where the first line ends, inside the printable
// width of an A4 page at 10 points (about 95 columns).
constexpr int LarguraContinuacao = 7 + LarguraLinha - 28;

// numero stays 0 until the first header, which tells cabecalho there is no page to close yet.
struct Folha {
    ObjetoImpressora& Printer;
    QString data;
    int numero = 0;
};

// Centres by setting CurrentX to half the width left over beside the text, then shifting it by
// deslocamento in the printer's units.
void centraliza(ObjetoImpressora& Printer, const QString& texto, double deslocamento = 0)
{
    Printer.CurrentX = (Printer.ScaleWidth() - Printer.TextWidth(texto)) / 2 + deslocamento;
    Printer.Print(texto);
}

// A ruler with a quarter unit of space above and below it.
void reguaEntreQuartos(ObjetoImpressora& Printer)
{
    Printer.CurrentY += 0.25;
    TracaRegua(Printer);
    Printer.CurrentY += 0.25;
}

void fonte(ObjetoImpressora& Printer, double tamanho, bool negrito)
{
    Printer.FontSize = tamanho;
    Printer.FontBold = negrito;
}

void imprimeLinhas(ObjetoImpressora& Printer, const QStringList& linhas)
{
    for (const QString& linha : linhas)
        Printer.Print(linha);
}

void cabecalho(Folha& pagina, const QString& curto, const QString& longo)
{
    ObjetoImpressora& Printer = pagina.Printer;
    // Only a page already begun gets the legend and a page break, so the first call just opens
    // page 1.
    if (pagina.numero > 0) {
        Printer.Print(QString());
        imprimeLinhas(Printer, LegendaCompleta);
        Printer.NewPage();
    }
    // The number rises before it is printed, so the first page shows 001: arg pads it to three
    // digits with zeros, and page 12 prints as "Página: 012".
    ++pagina.numero;
    Printer.Print(QString());
    fonte(Printer, 11, true);
    Printer.Print(QStringLiteral("      ") + QStringLiteral("Ministério Quelvar").toUpper(), true);
    AjustaDireita(Printer, QStringLiteral("DECLARAÇÃO DE TERMOS APURADOS"), 5);
    Printer.Print(QStringLiteral("      ") + QStringLiteral("Secretaria da Zentaria do Brasil").toUpper(), true);
    AjustaDireita(Printer, QStringLiteral("E VALORES ORDINÁRIOS"), 5);
    reguaEntreQuartos(Printer);
    centraliza(Printer, QStringLiteral("TAVO Mensal 3.6 "), 3);
    reguaEntreQuartos(Printer);

    fonte(Printer, 10, false);
    Printer.CurrentX = 7;
    Printer.Print(QStringLiteral("Data: ") + pagina.data, true);
    fonte(Printer, 11, true);
    Printer.Print(QString(11, QLatin1Char(' ')) + QStringLiteral("TABELA DE CÓDIGOS"), true);
    fonte(Printer, 10, false);
    AjustaDireita(Printer, QStringLiteral("Página: %1").arg(pagina.numero, 3, 10, QLatin1Char('0')), 4);
    reguaEntreQuartos(Printer);

    // A long name equal to the short one is shown once. Otherwise both are joined, so short "X"
    // and long "Y" give "X - Y".
    const QString titulo = (longo == curto ? curto : curto + QStringLiteral(" - ") + longo).left(LarguraCabecalhoGrupo);
    if (titulo.size() > LarguraLinha) {
        centraliza(Printer, titulo.left(CorteCabecalhoGrupo));
        centraliza(Printer, titulo.mid(CorteCabecalhoGrupo));
    } else {
        centraliza(Printer, titulo);
    }
    Printer.CurrentY += 0.25;
    TracaRegua(Printer);
    Printer.Print(QString());
}

// A six-character code prints as 4-2 with a hyphen. Any other length keeps its first four
// characters and three spaces, so the columns line up. For example "123456", "M", "Nome" give
// "1234-56 - M - Nome". An empty periodicity leaves a blank slot, giving "1234-56 -   - Nome".
QString textoCodigo(const QString& codigo, const QString& periodicidade, const QString& nome)
{
    const QString mostrado = codigo.size() == 6 ? codigo.left(4) + QLatin1Char('-') + codigo.right(2)
                                                : codigo.left(4) + QStringLiteral("   ");
    const QString per = periodicidade.trimmed();
    return mostrado + (per.isEmpty() ? QStringLiteral(" -   - ") : QStringLiteral(" - ") + per + QStringLiteral(" - "))
           + nome.trimmed();
}

// Prints one code and returns the lines it takes on the page: the first
// line, then the rest re-wrapped after the continuation indent.
int imprimeCodigo(ObjetoImpressora& Printer, const QString& texto)
{
    // On empty text, value(0) yields an empty string, so a blank line is printed and counted as
    // one.
    const QStringList linhas = Formatacao::QuebraTexto(texto, LarguraLinha);
    Printer.Print(RecuoLinha + linhas.value(0));
    if (linhas.size() <= 1)
        return 1;
    // The lines after the first are joined and wrapped again at the narrower continuation width,
    // because they start at column 28 instead of 7.
    const QStringList continuacao =
        Formatacao::QuebraTexto(linhas.mid(1).join(QLatin1Char(' ')).trimmed(), LarguraContinuacao);
    for (const QString& linha : continuacao)
        Printer.Print(RecuoContinuacao + linha);
    // The count includes the first line, so a code wrapped into 1 + 2 lines adds 3 to the page.
    return 1 + int(continuacao.size());
}

// The pointer shows the hourglass until the first box or the end.
struct Ampulheta {
    // Raises the wait cursor for the object's lifetime unless solta lowers it first.
    Ampulheta() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~Ampulheta() { solta(); }
    void solta()
    {
        // exchange lets the cursor be restored only once, whether by solta or by the destructor.
        // Override cursors stack in Qt, so a second restore would pop someone else's cursor.
        if (std::exchange(m_ativa, false))
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_ativa = true;
};

} // namespace

void ImprimeTabelaCodigos(const QSqlDatabase& banco, ObjetoImpressora& Printer, Mensageiro& mensagens,
                          const QDate& hoje)
{
    Ampulheta ampulheta;
    QSqlQuery q(banco);
    LeituraSoParaFrente(q);
    // Ordering by group number keeps each group's codes together, so each group change is met
    // once.
    if (!q.exec(QStringLiteral("SELECT b.In_Grupo_Tributo, b.Co_Grupo_Tributo, b.No_Grupo_Tributo, a.Co_Receita, "
                               "a.In_Periodicidade, a.No_Receita FROM TRIBUTO a, TRIBUTO_GRUPO b "
                               "WHERE a.In_Grupo_Tributo = b.In_Grupo_Tributo "
                               "ORDER BY b.In_Grupo_Tributo, a.In_Grupo_Tributo, a.Co_Receita"))) {
        // The cursor is lowered before each message box so the box is not shown under the
        // hourglass.
        ampulheta.solta();
        mensagens.MensagemLiteral(QStringLiteral("Erro - %1\n%2").arg(q.lastError().nativeErrorCode(),
                                                                     q.lastError().text()),
                                  Estilo::Ok);
        return;
    }
    // This next() consumes the first row, and the do-while prints it before moving on. An empty
    // result shows a message and prints nothing.
    if (!q.next()) {
        ampulheta.solta();
        mensagens.MensagemLiteral(QStringLiteral("Nenhum registro encontrado"), Estilo::Ok);
        return;
    }
    Printer.FontName = QStringLiteral("Courier New");
    fonte(Printer, 10, false);
    // The date text is fixed once, as dd/MM/yyyy, for every header.
    Folha pagina{Printer, hoje.toString(QStringLiteral("dd/MM/yyyy"))};
    QString grupo;
    // Starting above the page limit forces a header for the first row, even when its short code is
    // empty and so equals the empty grupo.
    int linhas = LinhasPorPagina + 1;
    do {
        const QString numero = q.value(0).toString();
        // The listing stops at the first row whose group number is 97 or 98, and rows after it are
        // not printed.
        if (numero == QLatin1String("97") || numero == QLatin1String("98"))
            break;
        const QString curto = q.value(1).toString();
        // A group that runs onto a new page has its title repeated there.
        if (curto != grupo || linhas > LinhasPorPagina) {
            cabecalho(pagina, curto, q.value(2).toString());
            linhas = 0;
            grupo = curto;
        }
        const QString texto = textoCodigo(q.value(3).toString(), q.value(4).toString(), q.value(5).toString());
        linhas += imprimeCodigo(Printer, texto);
    } while (q.next());

    // After the last code come two blank lines and the short legend, and then the document ends.
    Printer.Print(QString());
    Printer.Print(QString());
    imprimeLinhas(Printer, LegendaCurta);
    Printer.EndDoc();
    ampulheta.solta();
    // Errors are read after EndDoc. A printer fault gets a titled exclamation box, and any other
    // error shows its number and description.
    if (const auto& erro = Printer.erro()) {
        if (erro->numero == ErroImpressao::ErroImpressora) {
            const TituloMensagens titulo(mensagens, TituloErroImpressao);
            mensagens.MensagemLiteral(QStringLiteral("Não foi posssível imprimir, verifique a impressora."),
                                      Estilo::Ok | Estilo::Exclamacao);
        } else
            mensagens.MensagemLiteral(QStringLiteral("Erro - %1\n%2").arg(erro->numero).arg(erro->descricao),
                                      Estilo::Ok);
    }
}
