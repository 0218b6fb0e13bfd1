#pragma once
// The printer object on the printer of the services (or the printer of a
// print preview): units convert at the device's resolution, and "Courier
// New" is the family the system's font matching gives for it (a
// metric-compatible one), embedded in a PDF.
#include "ObjetoImpressora.h"

#include <QFont>
#include <QFontMetricsF>
#include <map>
#include <tuple>

class Impressora;
class QPagedPaintDevice;

class ImpressoraPintada final : public ObjetoImpressora {
public:
    explicit ImpressoraPintada(Impressora& impressora);

    double ScaleWidth() const override;
    double ScaleHeight() const override;
    double TextWidth(const QString& texto) const override;
    double TextHeight() const override;

protected:
    double abaixoDaPagina(const QString& item, double y) override;
    void foraDaLargura(const QString&) override {}
    std::optional<ErroImpressao> entrega(const QVector<Pagina>& paginas) override;

private:
    struct Medida {
        QFont fonte;
        QFontMetricsF metrica;
    };
    const Medida& medida(const Fonte& fonte) const;
    void pinta(class QPainter& pintor, const Item& item) const;

    Impressora& m_impressora;
    QPagedPaintDevice& m_dispositivo;
    double m_pixelsPorColuna;
    double m_pixelsPorLinha;
    // Fonts are measured once; the last one asked is at hand.
    mutable std::map<std::tuple<QString, double, bool>, Medida> m_medidas;
    mutable Fonte m_ultimaFonte;
    mutable const Medida* m_ultima = nullptr;
};
