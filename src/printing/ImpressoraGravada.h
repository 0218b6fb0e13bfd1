#pragma once
// A printer object that keeps what the printouts draw, for tests: every item
// with its page, position and font. Text is measured as Courier, whose
// characters all advance 0.6 em, so what it records does not depend on the
// fonts installed. An item outside the page is recorded as a fault.
#include "ObjetoImpressora.h"

#include <QStringList>

class ImpressoraGravada final : public ObjetoImpressora {
public:
    // The page in units; A4 by default, printable to its edges.
    explicit ImpressoraGravada(double largura = LarguraA4, double altura = AlturaA4);

    static constexpr double LarguraA4 = 595.28 / 6;
    static constexpr double AlturaA4 = 841.89 / 12;

    double ScaleWidth() const override { return m_largura; }
    double ScaleHeight() const override { return m_altura; }
    double TextWidth(const QString& texto) const override;
    double TextHeight() const override;

    // The documents ended with EndDoc, one after the other.
    const QVector<Pagina>& entregues() const { return m_entregues; }
    int documentos() const { return m_documentos; }
    // Items that fell outside the page.
    const QStringList& falhas() const { return m_falhas; }

    // The pages as plain text, for golden files: one line per printed line,
    // its vertical position and fonts on the left, each text at its column
    // (characters of 10 points) and each line drawn as "-".
    static QString texto(const QVector<Pagina>& paginas);

protected:
    double abaixoDaPagina(const QString& item, double y) override;
    void foraDaLargura(const QString& item) override;
    std::optional<ErroImpressao> entrega(const QVector<Pagina>& paginas) override;

private:
    double m_largura;
    double m_altura;
    QVector<Pagina> m_entregues;
    int m_documentos = 0;
    QStringList m_falhas;
};
