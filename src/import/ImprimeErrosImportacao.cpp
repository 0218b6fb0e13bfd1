/*
 * Draws the import error report on an ObjetoImpressora in a fixed-pitch font.
 * ImprimeErrosImportacao reads the rows with LeErrosImportacao and draws the first page header
 * with the count ContaErrosImportacao gives for "2". It then prints each row as a record line, an
 * optional field paragraph and a message behind its severity. Column and width constants place
 * every element, and once CurrentY passes UltimaLinha a new page starts with a header that has a
 * zero count and no legend. The helpers only set printer state, so each call depends on the font
 * and position the previous one left.
 */
#include "ImprimeErrosImportacao.h"

#include "Formatacao.h"
#include "ListaPendencias.h"
#include "Mensagens.h"
#include "ObjetoImpressora.h"
#include "Primitivas.h"

#include <cmath>

namespace {

// The left column, in the printer's scale, for line starts and rules; MargemDireita is the gap
// AjustaDireita keeps from the right edge.
constexpr double Margem = 7;
constexpr double MargemDireita = 3;
constexpr double ColunaRegistro = 9;
constexpr int ColunaCampo = 8;
constexpr int LarguraCampo = 80;
constexpr int ColunaMensagem = 16;
constexpr int LarguraMensagem = 76;
constexpr int ColunaNome = 28;
constexpr int LarguraNome = 52;
constexpr double ColunaContagem = 45;
// Checked only before a row starts, so a long row's own lines may run past this value before the
// page breaks.
constexpr double UltimaLinha = 54;
const QString CRLF = QStringLiteral("\r\n");

// Every header section and row resets the font through this, since the legend and row parts toggle
// FontBold in between.
void fonte(ObjetoImpressora& Printer, double tamanho, bool negrito)
{
    Printer.FontName = QStringLiteral("Courier New");
    Printer.FontSize = tamanho;
    Printer.FontBold = negrito;
}

// A rule of width 2 from the left margin, ScaleWidth - 10 long.
void regua(ObjetoImpressora& Printer)
{
    Printer.DrawWidth = 2;
    Printer.Line(Margem, Printer.CurrentY, Printer.ScaleWidth() - 10 + Margem, Printer.CurrentY);
}

// "Erro" / "Aviso": the list's word in mixed case.
QString severidade(const QString& inMensagem)
{
    // The first character is kept as returned and the rest is lowercased, so "ERRO" becomes
    // "Erro"; an empty definition gives an empty label.
    const QString definicao = DefinicaoPendencia(inMensagem);
    return definicao.left(1) + definicao.mid(1).toLower();
}

// Carriage returns and line feeds become the given two characters; an empty
// text has nothing to translate.
QString semQuebras(Mensageiro& mensagens, const QString& texto, const QString& para)
{
    // Fields pass "- " and messages pass two spaces, so a message "A\r\nB" prints as "A  B" inside
    // one paragraph.
    return texto.isEmpty() ? texto : Formatacao::TraduzCaracteres(mensagens, texto, CRLF, para, 0, 0);
}

} // namespace

void CabecalhoErrosImportacao(ObjetoImpressora& Printer, const CabecalhoErrosLista& dados, int pagina,
                              qint64 qtdErros)
{
    fonte(Printer, 11, true);
    SaltaLinha(Printer, 2, Margem);
    Printer.Print(QStringLiteral("MINISTÉRIO QUELVAR"), true);
    AjustaDireita(Printer, QStringLiteral("SECRETARIA DA ZENTARIA DO BRASIL"), MargemDireita);

    regua(Printer);
    SaltaLinha(Printer, 0.25, Margem);
    const QString titulo = QStringLiteral("DECLARAÇÃO DE TERMOS APURADOS E VALORES ORDINÁRIOS - TAVO");
    // An integer division, as the layout was first drawn.
    Printer.CurrentX = static_cast<int>(std::nearbyint(Printer.ScaleWidth() - Printer.TextWidth(titulo) + 5)) / 2;
    Printer.Print(titulo);
    SaltaLinha(Printer, 0.25, Margem);
    Printer.FontBold = false;
    regua(Printer);

    SaltaLinha(Printer, 0.5, Margem);
    Printer.Print(QStringLiteral("CNPJ: ") + dados.cnpj);
    SaltaLinha(Printer, 0.5, Margem);
    Printer.Print(QStringLiteral("Nome Empresarial:"), true);
    ImprimeParagrafo(Printer, LarguraNome, dados.nome, ColunaNome);
    SaltaLinha(Printer, 0.25, Margem);
    Printer.Print(QStringLiteral("Mês/Ano:  ") + dados.mesAno);
    SaltaLinha(Printer, 0.25, Margem);
    Printer.Print(QStringLiteral("Situação: ") + dados.situacao);
    SaltaLinha(Printer, 0.25, Margem);
    regua(Printer);

    SaltaLinha(Printer, 1, Margem);
    fonte(Printer, 11, true);
    const QString relacao = QStringLiteral("RELAÇÃO DE PENDÊNCIAS DA IMPORTAÇÃO DA TAVO MENSAL - 3.6");
    // Centred by real division and then moved 3 units left, unlike the title above.
    Printer.CurrentX = (Printer.ScaleWidth() - Printer.TextWidth(relacao)) / 2 - 3;
    Printer.Print(relacao, true);
    AjustaDireita(Printer, QStringLiteral("Página ") + QString::number(pagina), MargemDireita);
    SaltaLinha(Printer, 1, Margem);
    regua(Printer);
    SaltaLinha(Printer, 0.5, Margem);

    // Later pages stop after the title block, which is why continuation headers are given a count
    // of 0.
    if (pagina != 1)
        return;
    fonte(Printer, 10, false);
    Printer.Print(QStringLiteral("ERRO = "), true);
    Printer.FontBold = true;
    Printer.Print(QStringLiteral("IMPEDE "), true);
    Printer.FontBold = false;
    Printer.Print(QStringLiteral("a importação da declaração."));
    // The count goes half a line lower, starting at ColunaContagem instead of the margin.
    SaltaLinha(Printer, 0.5, ColunaContagem);
    Printer.FontBold = true;
    Printer.Print(QStringLiteral("ERROS = ") + QString::number(qtdErros));
    Printer.FontBold = false;
    SaltaLinha(Printer, 0.5, Margem);
    regua(Printer);
}

void ImprimeErrosImportacao(ObjetoImpressora& Printer, const QSqlDatabase& banco, const CabecalhoErrosLista& dados,
                            Mensageiro& mensagens)
{
    QVector<LinhaErroImportacao> linhas;
    // The header is drawn before the read error is checked, so a failed read still gives page 1,
    // with the count of whatever linhas holds, before Falha reports the engine's text.
    const QSqlError erro = LeErrosImportacao(banco, linhas);
    int pagina = 1;
    CabecalhoErrosImportacao(Printer, dados, pagina, ContaErrosImportacao(linhas, QStringLiteral("2")));
    if (erro.isValid()) {
        Printer.Falha({0, erro.text()});
        return;
    }
    for (const LinhaErroImportacao& l : std::as_const(linhas)) {
        // Cancellation is checked once per row, so a cancelled document stops between rows and
        // reaches neither EndDoc nor the empty-list message.
        if (Printer.ImpressaoCancelada())
            return;
        if (Printer.CurrentY > UltimaLinha) {
            Printer.NewPage();
            CabecalhoErrosImportacao(Printer, dados, ++pagina, 0);
        }
        SaltaLinha(Printer, 1, ColunaRegistro);
        fonte(Printer, 10, true);
        Printer.Print(QStringLiteral("Registro ") + l.sequencia + QStringLiteral(" - ") + l.ficha);
        // A row without a field name prints no field paragraph, and the severity follows the
        // record line directly.
        if (!l.campo.isEmpty())
            ImprimeParagrafo(Printer, LarguraCampo, semQuebras(mensagens, l.campo, QStringLiteral("- ")), ColunaCampo);
        Printer.FontBold = true;
        // The severity label starts at ColunaRegistro, and the message is then laid out at
        // ColunaMensagem with width LarguraMensagem.
        Printer.CurrentX = ColunaRegistro;
        Printer.Print(severidade(l.severidade) + QStringLiteral(" - "), true);
        Printer.FontBold = false;
        ImprimeParagrafo(Printer, LarguraMensagem, semQuebras(mensagens, l.mensagem, QStringLiteral("  ")),
                         ColunaMensagem);
    }
    // EndDoc runs even for an empty list, so the user gets the header page and then 000110.
    Printer.EndDoc();
    if (linhas.isEmpty())
        mensagens.Mensagem(QStringLiteral("000110"), Estilo::Informacao);
}
