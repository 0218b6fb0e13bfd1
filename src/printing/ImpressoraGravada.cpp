/*
 * Implements the recording printer. Text is measured in units from fixed Courier proportions, and
 * items outside the page are noted as faults without being moved. Each delivered document is
 * appended and never fails. texto turns pages into golden-file lines: items are grouped by rounded
 * height, and each group is laid out by column.
 */
#include "ImpressoraGravada.h"

#include <algorithm>
#include <cmath>

namespace {

// Courier: every character advances 0.6 em; ascent plus descent is
// 2320/2048 em. One unit is 6 points across and 12 points down.
constexpr double AvancoEm = 0.6;
constexpr double AlturaEm = 2320.0 / 2048.0;
constexpr double PontosPorColuna = 6;
constexpr double PontosPorLinha = 12;
// Y positions are rounded to multiples of 0.001 units, and items that round to the same value
// share a line.
constexpr double MesmaLinha = 1e-3;

QString marcaFonte(const ObjetoImpressora::Item& item)
{
    // A drawn line is marked by its width, for example "L2"; text is marked by its size, with "B"
    // when bold, for example "10B".
    if (item.linha)
        return QStringLiteral("L%1").arg(item.largura);
    return QString::number(item.fonte.tamanho) + (item.fonte.negrito ? QStringLiteral("B") : QString());
}

// Places a text at its column; one blank apart when the column is taken.
void coloca(QString& linha, int coluna, const QString& texto)
{
    // A column inside text already placed moves just past it: on "ABCDE", column 3 becomes 6,
    // giving "ABCDE X". On an empty line, a negative column becomes 0.
    if (coluna < linha.size())
        coluna = linha.isEmpty() ? 0 : static_cast<int>(linha.size()) + 1;
    linha = linha.leftJustified(coluna, QLatin1Char(' ')) + texto;
}

QString linhaDeTexto(QVector<ObjetoImpressora::Item> itens)
{
    // A stable sort keeps items at the same x in the order they were drawn.
    std::stable_sort(itens.begin(), itens.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    QStringList marcas;
    QString linha;
    for (const ObjetoImpressora::Item& item : itens) {
        const QString marca = marcaFonte(item);
        // Only a change from the previous mark is added, so the marks of a line read, for example,
        // "10B/10".
        if (marcas.isEmpty() || marcas.last() != marca)
            marcas << marca;
        if (item.linha) {
            const int inicio = static_cast<int>(std::lround(std::min(item.x, item.x2)));
            const int fim = static_cast<int>(std::lround(std::max(item.x, item.x2)));
            // A line shorter than one column still shows one "-".
            coloca(linha, inicio, QString(std::max(fim - inicio, 1), QLatin1Char('-')));
        } else {
            coloca(linha, static_cast<int>(std::lround(item.x)), item.texto);
        }
    }
    while (linha.endsWith(QLatin1Char(' ')))
        linha.chop(1);
    // The group is never empty here. Its y is printed with two decimals in six places, then the
    // marks padded to nine, then "|".
    return QString::asprintf("%6.2f %-9s|", itens.first().y, qPrintable(marcas.join('/'))) + linha;
}

} // namespace

ImpressoraGravada::ImpressoraGravada(double largura, double altura)
    : m_largura(largura)
    , m_altura(altura)
{
}

double ImpressoraGravada::TextWidth(const QString& texto) const
{
    // At 10 points a character is 0.6 × 10 / 6 = 1 unit wide, so one character of the text dump is
    // one column.
    return texto.size() * AvancoEm * FontSize / PontosPorColuna;
}

double ImpressoraGravada::TextHeight() const
{
    // At 12 points this gives 2320/2048 × 12 / 12 ≈ 1.13 units.
    return AlturaEm * FontSize / PontosPorLinha;
}

double ImpressoraGravada::abaixoDaPagina(const QString& item, double y)
{
    m_falhas << QStringLiteral("página %1, abaixo da área de impressão (%2): %3")
                    .arg(paginas().size())
                    .arg(y, 0, 'f', 2)
                    .arg(item);
    // The y is returned unchanged, so the item is still recorded where it was drawn.
    return y;
}

void ImpressoraGravada::foraDaLargura(const QString& item)
{
    m_falhas << QStringLiteral("página %1, além da margem (%2): %3")
                    .arg(paginas().size())
                    .arg(CurrentX, 0, 'f', 2)
                    .arg(item);
}

std::optional<ErroImpressao> ImpressoraGravada::entrega(const QVector<Pagina>& paginas)
{
    // Documents accumulate across EndDoc calls, and delivery always reports no error.
    m_entregues += paginas;
    ++m_documentos;
    return std::nullopt;
}

QString ImpressoraGravada::texto(const QVector<Pagina>& paginas)
{
    QString saida;
    for (qsizetype p = 0; p < paginas.size(); ++p) {
        saida += QStringLiteral("=== página %1 ===\n").arg(p + 1);
        QVector<Item> itens = paginas[p];
        // Texts and lines at the same height make two lines, texts first.
        const auto chave = [](const Item& item) { return std::pair(std::llround(item.y / MesmaLinha), item.linha); };
        std::stable_sort(itens.begin(), itens.end(), [&](const Item& a, const Item& b) { return chave(a) < chave(b); });
        for (qsizetype i = 0; i < itens.size();) {
            qsizetype fim = i + 1;
            // A run of equal keys forms one output line.
            while (fim < itens.size() && chave(itens[fim]) == chave(itens[i]))
                ++fim;
            saida += linhaDeTexto(itens.mid(i, fim - i)) + QLatin1Char('\n');
            i = fim;
        }
    }
    return saida;
}
