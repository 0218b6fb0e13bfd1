/*
 * Printing helpers built only on the ObjetoImpressora interface: cursor moves, right alignment, a
 * rule, and two paragraph printers that share imprimeLinhaQuebrada to cut one line at a time from
 * the text, plus the message box for a printing error.
 */
#include "Primitivas.h"

#include "Mensagens.h"

#include <cmath>

namespace {

const QString Excede = QStringLiteral("PALAVRA EXCEDE O TAMANHO DA LINHA DE IMPRESSÃO");
const QString QuebraForcada = QStringLiteral("##");
const QString CRLF = QStringLiteral("\r\n");
constexpr int MargemValor = 5;

// Only blanks are trimmed: a line break at either end must survive.
QString semBrancosEsquerda(const QString& t)
{
    qsizetype i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    return t.mid(i);
}

QString semBrancosDireita(const QString& t)
{
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == QLatin1Char(' '))
        --n;
    return t.left(n);
}

QString semBrancos(const QString& t)
{
    return semBrancosDireita(semBrancosEsquerda(t));
}

// Steps 2 to 5 of the wrap: prints the next line of T and leaves the rest in
// T; false when a word does not fit (the overflow line is printed then).
bool imprimeLinhaQuebrada(ObjetoImpressora& Printer, double W, QString& T, int X, bool quebraCRLF)
{
    // T is left-trimmed first, so indices found in aparado also hold for T.
    T = semBrancosEsquerda(T);
    const QString aparado = semBrancosDireita(T);
    // W rounded as the language of the layouts rounds: halves to even.
    auto L = static_cast<qsizetype>(std::nearbyint(W));
    // Walks back until the character before L is a blank, so each line keeps whole words: for "AB
    // CD" with W = 3, L stays 3, "AB" is printed and "CD" is left.
    while (L > 0 && aparado.at(L - 1) != QLatin1Char(' '))
        --L;
    Printer.CurrentX = X;
    if (L <= 0) {
        Printer.FontBold = true;
        Printer.Print(Excede);
        Printer.FontBold = false;
        return false;
    }
    const QString inicio = aparado.left(L);
    qsizetype quebra = inicio.indexOf(QuebraForcada);
    if (quebra < 0 && quebraCRLF)
        quebra = inicio.indexOf(CRLF);
    if (quebra >= 0) {
        Printer.Print(semBrancosDireita(T.left(quebra)));
        // Both break marks are two characters long, so this drops the mark from the rest of the
        // text.
        L = quebra + 2;
    } else {
        Printer.Print(semBrancosDireita(T.left(L)));
    }
    T = semBrancos(T.mid(L));
    return true;
}

} // namespace

void SaltaLinha(ObjetoImpressora& Printer, double passo, double coluna)
{
    // A non-zero step moves CurrentY alone, by passo instead of one line of the font.
    if (passo != 0)
        Printer.CurrentY += passo;
    else
        Printer.Print(QString());
    Printer.CurrentX = coluna;
}

void AjustaDireita(ObjetoImpressora& Printer, const QString& texto, int margem)
{
    // With ScaleWidth 80, a text 10 wide and margem 5, printing starts at column 65.
    Printer.CurrentX = Printer.ScaleWidth() - Printer.TextWidth(texto) - margem;
    Printer.Print(texto);
}

void ImprimeValorDireita(ObjetoImpressora& Printer, const QString& texto, int& LinhasPagina)
{
    AjustaDireita(Printer, texto, MargemValor);
    ++LinhasPagina;
}

void TracaRegua(ObjetoImpressora& Printer)
{
    const double x = Printer.CurrentX + 7;
    // From column 0 the rule runs from 7 to ScaleWidth - 5.
    Printer.Line(x, Printer.CurrentY, x + Printer.ScaleWidth() - 12, Printer.CurrentY);
}

int ImprimeParagrafo(ObjetoImpressora& Printer, double W, QString T, int X, const std::optional<Moeda>& V)
{
    int N = 0;
    // Each pass prints one wrapped line until the rest fits in W; an overlong word stops the
    // paragraph, and its overflow line is counted.
    while (W < semBrancos(T).size()) {
        if (!imprimeLinhaQuebrada(Printer, W, T, X, false))
            return N + 1;
        ++N;
    }
    Printer.CurrentX = X;
    if (V) {
        // The text stays on the line so the amount follows it at the right margin.
        Printer.Print(semBrancos(T), true);
        AjustaDireita(Printer, V->formata(), MargemValor);
    } else {
        Printer.Print(semBrancos(T));
    }
    return N + 1;
}

int ImprimeParagrafoCRLF(ObjetoImpressora& Printer, double W, QString T, int X)
{
    int N = 0;
    for (;;) {
        // Even a text that fits is split at every CRLF, with each piece on its own line.
        if (W >= semBrancos(T).size()) {
            Printer.CurrentX = X;
            const qsizetype quebra = T.indexOf(CRLF);
            if (quebra < 0)
                break;
            Printer.Print(semBrancos(T.left(quebra)));
            ++N;
            T = T.mid(quebra + CRLF.size());
        } else if (!imprimeLinhaQuebrada(Printer, W, T, X, true)) {
            return N + 1;
        } else {
            ++N;
        }
    }
    Printer.Print(semBrancos(T));
    return N + 1;
}

void TrataErroImpressao(Mensageiro& mensagens, const ErroImpressao& erro)
{
    // The printer error number shows its catalogue message; any other error shows its own
    // description under TituloErroImpressao.
    if (erro.numero == ErroImpressao::ErroImpressora) {
        mensagens.Mensagem(QStringLiteral("990482"), Estilo::Critico);
        return;
    }
    const TituloMensagens titulo(mensagens, TituloErroImpressao);
    mensagens.MensagemLiteral(erro.descricao, Estilo::Critico);
}
