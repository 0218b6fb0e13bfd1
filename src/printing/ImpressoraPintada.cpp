#include "ImpressoraPintada.h"

#include "Impressora.h"

#include <QFontInfo>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

constexpr double ColunasPorPolegada = 12;
constexpr double LinhasPorPolegada = 6;
// DrawWidth counts the dots of a 600-dpi printer, as on the printers the
// layouts were drawn for.
constexpr double PontosPorPolegadaDoTraco = 600;

ErroImpressao erroDaImpressora()
{
    return {ErroImpressao::ErroImpressora, QStringLiteral("Erro na impressora")};
}

} // namespace

ImpressoraPintada::ImpressoraPintada(Impressora& impressora)
    : m_impressora(impressora)
    , m_dispositivo(impressora.dispositivo())
    , m_pixelsPorColuna(m_dispositivo.logicalDpiX() / ColunasPorPolegada)
    , m_pixelsPorLinha(m_dispositivo.logicalDpiY() / LinhasPorPolegada)
{
}

double ImpressoraPintada::ScaleWidth() const
{
    return m_dispositivo.width() / m_pixelsPorColuna;
}

double ImpressoraPintada::ScaleHeight() const
{
    return m_dispositivo.height() / m_pixelsPorLinha;
}

const ImpressoraPintada::Medida& ImpressoraPintada::medida(const Fonte& fonte) const
{
    if (m_ultima && m_ultimaFonte == fonte)
        return *m_ultima;
    const auto chave = std::tuple(fonte.nome, fonte.tamanho, fonte.negrito);
    auto m = m_medidas.find(chave);
    if (m == m_medidas.end()) {
        QFont qfonte(fonte.nome);
        qfonte.setStyleHint(QFont::TypeWriter);
        // The family the system's font matching puts in place of the name, so
        // the PDF embeds that one rather than a fallback of its own.
        qfonte.setFamily(QFontInfo(qfonte).family());
        qfonte.setPointSizeF(fonte.tamanho);
        qfonte.setBold(fonte.negrito);
        m = m_medidas.emplace(chave, Medida{qfonte, QFontMetricsF(qfonte, &m_dispositivo)}).first;
    }
    m_ultimaFonte = fonte;
    m_ultima = &m->second;
    return *m_ultima;
}

double ImpressoraPintada::TextWidth(const QString& texto) const
{
    return medida(fonteAtual()).metrica.horizontalAdvance(texto) / m_pixelsPorColuna;
}

double ImpressoraPintada::TextHeight() const
{
    return medida(fonteAtual()).metrica.height() / m_pixelsPorLinha;
}

// Below the printable area the printer goes on at the top of the next page,
// as the printers of the system do; nothing is drawn where it would be cut.
double ImpressoraPintada::abaixoDaPagina(const QString&, double)
{
    NewPage();
    return 0;
}

void ImpressoraPintada::pinta(QPainter& pintor, const Item& item) const
{
    const QPointF inicio(item.x * m_pixelsPorColuna, item.y * m_pixelsPorLinha);
    if (item.linha) {
        const double largura = item.largura * m_dispositivo.logicalDpiX() / PontosPorPolegadaDoTraco;
        pintor.setPen(QPen(Qt::black, largura));
        pintor.drawLine(inicio, QPointF(item.x2 * m_pixelsPorColuna, item.y2 * m_pixelsPorLinha));
        return;
    }
    const Medida& m = medida(item.fonte);
    pintor.setFont(m.fonte);
    pintor.setPen(Qt::black);
    pintor.drawText(inicio + QPointF(0, m.metrica.ascent()), item.texto);
}

std::optional<ErroImpressao> ImpressoraPintada::entrega(const QVector<Pagina>& paginas)
{
    QPainter pintor;
    if (!pintor.begin(&m_dispositivo))
        return erroDaImpressora();
    for (qsizetype p = 0; p < paginas.size(); ++p) {
        if (p > 0 && !m_dispositivo.newPage()) {
            pintor.end();
            m_impressora.aborta();
            return erroDaImpressora();
        }
        for (const Item& item : paginas[p])
            pinta(pintor, item);
    }
    if (!pintor.end()) {
        m_impressora.aborta();
        return erroDaImpressora();
    }
    return std::nullopt;
}
